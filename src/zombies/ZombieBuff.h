#pragma once

namespace zp {

class Zombie;
class BulletHit;

// A zombie's buff strategy: it handles every hit and every start of walking.
// Stateless; each class keeps one shared instance that zombies point at.
class ZombieBuff {
public:
    static ZombieBuff& Plain();  // the plain strategy a newly built zombie holds

    virtual ~ZombieBuff() = default;
    virtual void OnBodyHurt(Zombie& zombie, BulletHit& bullet);
    virtual void OnHeadHurt(Zombie& zombie, BulletHit& bullet);
    virtual void Move(Zombie& zombie);
    virtual void EnterBuff(Zombie& zombie);
    virtual const char* Name() const { return "ZombieBuff"; }
};

// The strategy of a zombie under no buff: the ordinary behaviour.
class ZombieNullBuff : public ZombieBuff {
public:
    static ZombieNullBuff Instance;
    const char* Name() const override { return "ZombieNullBuff"; }
};

// Inside a speed aura: walks at twice its speed, even out of its spawn idle.
// The teleporting kind, and a thrower once it has thrown, show the look and
// keep their own movement.
class ZombieSpeedUpBuff : public ZombieBuff {
public:
    static ZombieSpeedUpBuff Instance;
    void Move(Zombie& zombie) override;
    void EnterBuff(Zombie& zombie) override;
    const char* Name() const override { return "ZombieSpeedUpBuff"; }
};

// Inside an invincibility aura: bullets show "0" and take nothing. Props,
// fire and the post still kill it.
class ZombieInvincibleBuff : public ZombieBuff {
public:
    static ZombieInvincibleBuff Instance;
    void OnBodyHurt(Zombie& zombie, BulletHit& bullet) override;
    void OnHeadHurt(Zombie& zombie, BulletHit& bullet) override;
    void EnterBuff(Zombie& zombie) override;
    const char* Name() const override { return "ZombieInvincibleBuff"; }
};

// Inside an invisibility aura: unseen but hittable; the first hit shows it
// again for good (until it enters such an aura anew).
class ZombieCloakingBuff : public ZombieBuff {
public:
    static ZombieCloakingBuff Instance;
    void OnBodyHurt(Zombie& zombie, BulletHit& bullet) override;
    void OnHeadHurt(Zombie& zombie, BulletHit& bullet) override;
    void EnterBuff(Zombie& zombie) override;
    const char* Name() const override { return "ZombieCloakingBuff"; }
};

}  // namespace zp
