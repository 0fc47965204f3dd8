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

}  // namespace zp
