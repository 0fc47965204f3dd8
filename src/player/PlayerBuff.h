#pragma once

#include "player/HurtType.h"

namespace zp {

class Player;

// The player's boost state: a stateless strategy, one shared instance per
// class, switched with ChangeBuff of the player. The base does the ordinary
// hurt and nothing on enter and exit.
class PlayerBuff {
public:
    virtual ~PlayerBuff() = default;
    virtual void SubHP(Player& player, int value, HurtType hurtType);
    virtual void EnterBuff(Player& player);
    virtual void ExitBuff(Player& player);
    virtual const char* Name() const { return "PlayerBuff"; }
};

// No boost running: the boost buttons are usable.
class NullBuff : public PlayerBuff {
public:
    static NullBuff Instance;

    void EnterBuff(Player& player) override;
    const char* Name() const override { return "NullBuff"; }
};

// The shield: hurts are ignored for 15 s.
class ShieldBuff : public PlayerBuff {
public:
    static ShieldBuff Instance;

    void SubHP(Player& player, int value, HurtType hurtType) override;
    void EnterBuff(Player& player) override;
    void ExitBuff(Player& player) override;
    const char* Name() const override { return "ShieldBuff"; }
};

// Infinite energy: for 20 s the slot weapons fire without spending
// (the flame weapon still spends).
class EnergyBuff : public PlayerBuff {
public:
    static EnergyBuff Instance;

    void EnterBuff(Player& player) override;
    void ExitBuff(Player& player) override;
    const char* Name() const override { return "EnergyBuff"; }
};

// The rotary gun takes over for 10 s in repeater mode, then the slot held
// before comes back.
class GatlingBuff : public PlayerBuff {
public:
    static GatlingBuff Instance;
    static int previousIndex;  // the slot held before the rotary gun took over

    void EnterBuff(Player& player) override;
    void ExitBuff(Player& player) override;
    const char* Name() const override { return "GatlingBuff"; }
};

}  // namespace zp
