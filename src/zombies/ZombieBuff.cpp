#include "zombies/ZombieBuff.h"

#include <string>

#include "data/BattleTally.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "presentation/MaterialManager.h"
#include "platform/ui/ScreenProjection.h"
#include "presentation/SoundManager.h"
#include "presentation/TextManager.h"
#include "zombies/BulletHit.h"
#include "zombies/TeleportZombie.h"
#include "zombies/ThrowingZombie.h"
#include "zombies/Zombie.h"

namespace zp {

ZombieNullBuff ZombieNullBuff::Instance;
ZombieSpeedUpBuff ZombieSpeedUpBuff::Instance;
ZombieInvincibleBuff ZombieInvincibleBuff::Instance;
ZombieCloakingBuff ZombieCloakingBuff::Instance;

namespace {

constexpr float kKnockBack = 1.0f;
constexpr float kRepelKnockBack = 3.0f;

// Out of the weapon's range: the hit does not count at all.
bool OutOfRange(const Zombie& zombie, const BulletHit& bullet) { return bullet.distance < zombie.distance; }

Vector3 ScreenPointOf(const BulletHit& bullet) {
    const Camera* camera = Camera::Main();
    if (!camera) return {};
    return ScreenProjection::Of(*camera).WorldToScreenPoint(bullet.HitPoint());
}

// The attack varied by up to a tenth either way; attacks below 10 never vary.
int SpreadDamage(int attack) { return attack + Random::Range(-(attack / 10), attack / 10); }

void ShowNumber(int damage, Vector3 screenPoint, bool headShot) {
    TextManager::Instance->ShowText(std::to_string(damage), screenPoint, headShot);
}

// Zombies face -z towards the post, so +z pushes them back.
void KnockBack(Zombie& zombie, float units) {
    GameObject* object = zombie.gameObject();
    object->localPosition(object->localPosition() + Vector3(0, 0, units));
}

// A blow the zombie survives is seen and heard.
void Survived(Zombie& zombie) {
    zombie.HitFlash();
    SoundManager::Instance->PlayZombieHit();
}

}  // namespace

ZombieBuff& ZombieBuff::Plain() {
    static ZombieBuff plain;
    return plain;
}

void ZombieBuff::OnBodyHurt(Zombie& zombie, BulletHit& bullet) {
    if (OutOfRange(zombie, bullet)) return;
    BattleTally::Hit(bullet.weaponId, false);
    const Vector3 screenPoint = ScreenPointOf(bullet);
    const int damage = SpreadDamage(bullet.attack);
    // A blow that will kill shows no hit effect.
    if (bullet.attack < zombie.hp) bullet.PlayParticle();
    ShowNumber(damage, screenPoint, false);
    // Decided by this blow: a killing blow may hand the copy out again for
    // the next wave before CurHP returns, and only the blow that kills counts.
    const bool wasAlive = !zombie.IsDead();
    const int left = zombie.hp - damage;
    zombie.CurHP(left);
    if (left > 0) {
        KnockBack(zombie, bullet.Repels() ? kRepelKnockBack : kKnockBack);
        Survived(zombie);
    } else if (wasAlive) {
        // A body kill pays no coin.
        SoundManager::Instance->PlayZombieDeath();
    }
}

void ZombieBuff::OnHeadHurt(Zombie& zombie, BulletHit& bullet) {
    if (OutOfRange(zombie, bullet)) return;
    BattleTally::Hit(bullet.weaponId, true);
    const Vector3 screenPoint = ScreenPointOf(bullet);
    bullet.PlayParticle();
    const int damage = 2 * SpreadDamage(bullet.attack);
    ShowNumber(damage, screenPoint, true);
    const bool wasAlive = !zombie.IsDead();
    const int left = zombie.hp - damage;
    zombie.CurHP(left);
    if (left > 0) {
        KnockBack(zombie, kKnockBack);
        Survived(zombie);
    } else if (wasAlive) {
        // Only the blow that kills pays.
        zombie.GoldFell();
        SoundManager::Instance->PlayHeadShot();
    }
}

void ZombieBuff::Move(Zombie& zombie) {
    // One that stands (at its spawn, or a thrower between its throws) goes on
    // standing when a buff begins or ends: it walks again only when told to.
    if (Zombie::Stands(zombie.GetActionType())) return;
    if (NavMeshAgent* agent = zombie.agent.Get()) agent->speed(zombie.moveSpeed);
}

void ZombieBuff::EnterBuff(Zombie& zombie) {
    zombie.NormalMode();
    Move(zombie);
}

void ZombieSpeedUpBuff::Move(Zombie& zombie) {
    if (dynamic_cast<TeleportZombie*>(&zombie)) return;
    // A thrower that has begun throwing holds its ground: walked on by every
    // speed aura that passes, it crept to the sides of the street near the
    // post, out of the player's reach, and the level could not be won.
    if (auto* thrower = dynamic_cast<ThrowingZombie*>(&zombie); thrower && thrower->Throws() > 0) return;
    // Walk comes back here through Move(); by then it is Walk already and
    // nothing is raised again.
    zombie.SetActionType(ActionType::Walk);
    if (NavMeshAgent* agent = zombie.agent.Get()) agent->speed(zombie.moveSpeed * 2.0f);
}

void ZombieSpeedUpBuff::EnterBuff(Zombie& zombie) {
    zombie.SpeedUpBuffMode();
    Move(zombie);
}

void ZombieInvincibleBuff::OnBodyHurt(Zombie& zombie, BulletHit& bullet) {
    if (OutOfRange(zombie, bullet)) return;
    BattleTally::Hit(bullet.weaponId, false);
    if (bullet.attack < zombie.hp) bullet.PlayParticle();
    ShowNumber(0, ScreenPointOf(bullet), false);
}

void ZombieInvincibleBuff::OnHeadHurt(Zombie& zombie, BulletHit& bullet) {
    if (OutOfRange(zombie, bullet)) return;
    BattleTally::Hit(bullet.weaponId, true);
    bullet.PlayParticle();
    ShowNumber(0, ScreenPointOf(bullet), true);
}

void ZombieInvincibleBuff::EnterBuff(Zombie& zombie) {
    // Over whatever look it has: no NormalMode first.
    if (MeshRenderer* renderer = zombie.meshRenderer.Get()) renderer->material = MaterialManager::Instance->invincible;
    Move(zombie);
}

void ZombieCloakingBuff::OnBodyHurt(Zombie& zombie, BulletHit& bullet) {
    ZombieBuff::OnBodyHurt(zombie, bullet);
    zombie.NormalMode();
}

void ZombieCloakingBuff::OnHeadHurt(Zombie& zombie, BulletHit& bullet) {
    ZombieBuff::OnHeadHurt(zombie, bullet);
    zombie.NormalMode();
}

void ZombieCloakingBuff::EnterBuff(Zombie& zombie) {
    zombie.CloakingBuffMode();
    Move(zombie);
}

}  // namespace zp
