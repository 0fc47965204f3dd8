// The wave director's share of the guided first battles: the order of the
// level-2 lessons and their standing zombies.
#include "waves/MonsterManager.h"

#include "data/GameData.h"
#include "data/ZombieConfig.h"
#include "platform/animation/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "tutorial/NewGuidelineManager.h"
#include "waves/ObjectPoolManager.h"
#include "zombies/ActionType.h"
#include "zombies/Zombie.h"
#include "zombies/ZombieZones.h"

namespace zp {
namespace {

// The lessons' zombies: id, kind, hit points, speed, hurt, scale.
struct GuideZombie {
    int id, quality, hp;
    float moveSpeed;
    int hurt;
    float scale;
};
// The quality picks which template list the pool draws this zombie's model from; GetRandZombie and
// KeepZombiesOfQuality must be given the same one, or the copies made ahead are not the ones
// taken.
constexpr GuideZombie kPistolZombie{103, 3, 1000, 0.0f, 1, 2.0f};
constexpr GuideZombie kShotgunZombie{102, 2, 20, 0.0f, 1, 0.8f};
// Used both as the number spawned in the lesson and as the idle copies asked for ahead, so
// changing it moves the two together.
constexpr int kShotgunZombies = 4;
constexpr float kShotgunZ = 8.0f;
constexpr float kGroundY = -1.0f;  // where the waves' zombies are placed too

}  // namespace

// Finishes at once if the lesson was done before; otherwise it ends only when the lesson's zombie
// dies.
Routine MonsterManager::PistolGuidance() {
    if (GameData::playerInfo.guidance.pistol) co_return;
    Zombie* zombie = CreatePistolNewGuideZombie();
    if (NewGuidelineManager* guide = newGuidelineManager.Get()) {
        guide->UnlockPistolDialog();
        guide->ShowPistolGuidanceDialog();
    }
    // Set and saved once the zombie and dialog are up, not at the kill, so the check at the top
    // skips the lesson from here on.
    GameData::playerInfo.guidance.pistol = true;
    GameData::SavePlayerData();
    // Without a zombie nothing would raise the signal and the wait below would never end.
    if (!zombie) co_return;
    // Nothing suspends between adding this handler and the wait, so the death cannot slip in
    // before the routine is listening.
    zombie->deathEvent.Add([this] { pistolZombieDied_.Raise(); });
    co_await WaitSignal(pistolZombieDied_);
}

// Unlike the pistol lesson this is no routine: it returns as soon as the zombies and the mask are
// up, without waiting for a death.
void MonsterManager::ShotgunGuide() {
    if (GameData::playerInfo.guidance.shotgun) return;
    CreateShotgunNewGuideZombie();
    if (NewGuidelineManager* guide = newGuidelineManager.Get()) {
        guide->ShowShotgunGuideDialog();
        guide->ShowShotgunGuideMask();
    }
}

void MonsterManager::MakeGuideZombiesAhead() {
    if (CurrentLevelNumber() != 2) return;
    const zp::Guidance& done = GameData::playerInfo.guidance;
    auto& pool = ObjectPoolManager::Instance;
    if (!done.pistol) pool->KeepZombiesOfQuality(kPistolZombie.quality, 1);
    // The count is per model, because each spawn draws its model at random and all four may draw
    // the same one.
    if (!done.shotgun) pool->KeepZombiesOfQuality(kShotgunZombie.quality, kShotgunZombies);
}

// No modes, offset or Z value: the zombie stands at the area's centre, moved only by the fixed 10
// in x and guideShift.
Zombie* MonsterManager::CreatePistolNewGuideZombie() {
    const GuideZombie& z = kPistolZombie;
    Zombie* zombie = GesturesGuide1(z.id, z.quality, z.hp, z.moveSpeed, z.hurt, z.scale, {}, {0, 0}, 0);
    if (!zombie) return nullptr;
    tempZombies.Add(zombie);
    // Must follow GesturesGuide1, which turns every zombie it makes to 180.
    zombie->gameObject()->localEulerAngles({0, 200, 0});
    return zombie;
}

// Lines the zombies up in a slant: offsets run from (2.0, 0) for the first to (5.9, 1.5) for the
// fourth, each 8 further along z. A failed spawn leaves a gap and the rest still come.
void MonsterManager::CreateShotgunNewGuideZombie() {
    const GuideZombie& z = kShotgunZombie;
    for (int i = 0; i < kShotgunZombies; ++i) {
        const float f = static_cast<float>(i);
        Zombie* zombie = GesturesGuide1(z.id, z.quality, z.hp, z.moveSpeed, z.hurt, z.scale, {1, 3, 2},
                                        {1.3f * f + 2.0f, 0.5f * f}, kShotgunZ);
        if (!zombie) continue;
        tempZombies.Add(zombie);
        Ref<Zombie> handle(zombie);
        zombie->deathEvent.Add([handle] {
            if (Zombie* dead = handle.Get()) dead->HideHP();
        });
    }
}

// Shared spawn of both lessons: takes a pooled zombie, places it, configures it and hooks OnDeath
// before activating it last. Returns nullptr if no zombie could be had; adding it to tempZombies
// is left to the caller.
Zombie* MonsterManager::GesturesGuide1(int id, int quality, int hp, float moveSpeed, int hurt, float scale,
                                       std::vector<int> modeIDs, Vector2 offset, float Zvalue) {
    GameObject* object = GetRandZombie(quality);
    Zombie* zombie = object ? object->GetComponent<Zombie>() : nullptr;
    if (!zombie) {
        Log::Error("quality :{0},result is null", quality);
        return nullptr;
    }
    // The area's rectangle lies on the ground (x along world x, y along
    // world z), so the guide's point in it is a ground point: its second
    // coordinate and the Z value both go along the road.
    const Vector2 c{secondArea.x + secondArea.width / 2, secondArea.y + secondArea.height / 2};
    // With an area at (-4, 20) sized 8 by 10 the centre is (0, 25), so the first shotgun zombie,
    // offset (2, 0) and Z 8, lands at (12, -1, 33) plus guideShift. The shift's y is dropped to
    // keep the zombie on the ground.
    const Vector3 point =
        Vector3{c.x + offset.x + 10.0f, kGroundY, c.y + offset.y + Zvalue} + Vector3{guideShift.x, 0, guideShift.z};
    object->position(point);
    object->localEulerAngles({0, 180, 0});
    object->localScale(Vector3::One() * scale);
    zombie->InitAnimator();
    ShowPortal(point, *zombie);
    if (zombie->zombieBody) zombie->zombieBody->gameObject()->SetActive(true);
    if (zombie->zombieHead) zombie->zombieHead->gameObject()->SetActive(true);
    zombie->InitZombie(ZombieConfig(id, quality, hp, moveSpeed, hurt, scale, std::move(modeIDs)), 1.0f, 1.0f);
    zombie->SetActionType(ActionType::Walk);
    Ref<Zombie> handle(zombie);
    zombie->deathEvent.Add([this, handle] {
        if (Zombie* z = handle.Get()) OnDeath(*z);
    });
    if (zombie->zombieAniamtor) zombie->zombieAniamtor->speed = 1.0f;
    object->SetActive(true);
    return zombie;
}

// Starts the real fight when a removal empties the list and both lessons are done. If the pistol
// zombie falls while the shotgun lesson is still open, nothing starts.
void MonsterManager::TempZombieChange(ListChange change) {
    if (change != ListChange::Removed || !tempZombies.empty()) return;
    const zp::Guidance& done = GameData::playerInfo.guidance;
    if (done.pistol && done.shotgun) StartFightZombie();
}

}  // namespace zp
