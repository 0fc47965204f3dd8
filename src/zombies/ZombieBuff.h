#pragma once

namespace zp {

class Zombie;
class Bullet;

// A zombie's buff strategy: it handles every hit and every start of walking.
// Stateless; each class keeps one shared instance that zombies point at.
class ZombieBuff {
public:
    static ZombieBuff& Plain();  // the plain strategy a newly built zombie holds

    virtual ~ZombieBuff() = default;
    virtual void OnBodyHurt(Zombie& zombie, Bullet& bullet);
    virtual void OnHeadHurt(Zombie& zombie, Bullet& bullet);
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

}  // namespace zp
