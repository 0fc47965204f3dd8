/*
 * Runs the field of a battle: releases the level's zombies in waves, turns their deaths into
 * progress and raises passLevel when none remain. StartGame readies pooled copies, then starts the
 * fight directly above level 2 and through the tutorial in levels 1 and 2. From then on a
 * one-second timer or an emptied field launches the next wave coroutine, and canCreate holds both
 * back while a wave is still spawning. A death event reaches OnDeath, which removes the zombie
 * from its list, and the list's change signal drives the rest. A wave raises currentNumber before
 * it spawns, so currentNumber - 1 is its index.
 */
#include "waves/MonsterManager.h"

#include <cmath>
#include <string>

#include "data/BattleTally.h"
#include "data/GameData.h"
#include "data/LevelConfig.h"
#include "data/LevelManager.h"
#include "data/LevelPropExplodeRate.h"
#include "data/ResourceManager.h"
#include "data/WeightRand.h"
#include "data/ZombieConfig.h"
#include "data/ZombieWeight.h"
#include "flow/UIManager.h"
#include "host/AdData.h"
#include "host/AndroidControl.h"
#include "platform/animation/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Tween.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/ParticleSystem.h"
#include "player/killStreak.h"
#include "presentation/SoundManager.h"
#include "props/PropManager.h"
#include "tutorial/NewGuidelineManager.h"
#include "waves/ObjectPoolManager.h"
#include "waves/ZombiesAhead.h"
#include "zombies/ClonedZombie.h"
#include "zombies/TeleportZombie.h"
#include "zombies/Zombie.h"
#include "zombies/ZombieZones.h"

namespace zp {

namespace {

// Exact float comparison is enough here, because the rectangles passed to CreateZombie by the
// waves are plain copies of the area fields, with no arithmetic done on them.
bool SameRect(const Rect& a, const Rect& b) {
    return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
}

const LevelInfo* CurrentLevel() { return LevelManager::Instance->GetLevel(); }

}  // namespace

void MonsterManager::OnEnable() {
    WhileEnabled(zombies.changed.Connect([this](ListChange change, Zombie* const&) { OnZombiesChange(change); }));
    WhileEnabled(nextDifficultyEvent.Connect([this] { OnNextDifficulty(); }));
    WhileEnabled(tempZombies.changed.Connect([this](ListChange change, Zombie* const&) { TempZombieChange(change); }));
    // The tutorial is optional: without it the pause and play steps are simply not connected.
    if (NewGuidelineManager* guide = newGuidelineManager.Get()) {
        WhileEnabled(guide->pauseAnimator.Connect([this] { PauseAnimator(); }));
        WhileEnabled(guide->playAnimatior.Connect([this] { PlayAniamtor(); }));
        WhileEnabled(guide->pauseAllZombie.Connect([this] { PauseAllZombie(); }));
        WhileEnabled(guide->playAllZombie.Connect([this] { PlayAllZombie(); }));
    }
    InitProportion();
}

// Drops the handle, so that a later PlayAllZombie does not try to stop a routine started before
// the disable.
void MonsterManager::OnDisable() {
    pauseAllZombieAction = {};
}

int MonsterManager::CurrentLevelNumber() const {
    return LevelManager::Instance->CurLevel();
}

const AllZombieConfig& MonsterManager::allZombieConfig() const { return ResourceManager::GetAllZombieConfig(); }

// Without a current level the earlier proportions stay as they are.
void MonsterManager::InitProportion() {
    if (const LevelInfo* level = CurrentLevel()) {
        first = level->firstProportion;
        second = level->secondProportion;
        third = level->thirdProportion;
    }
}

void MonsterManager::GameProgress(float value) {
    // Stored before the raise, so a listener that reads GameProgress() sees the new value.
    gameProgress = value;
    progressChangedEvent.Raise(value);
}

// Waves not yet released: a level with 5 counts and currentNumber 2 has 3 left. It is 0 without a
// level, which also lets the wave timer end.
int MonsterManager::leftCountDifficulty() const {
    const LevelInfo* level = CurrentLevel();
    return level ? static_cast<int>(level->counts.size()) - currentNumber : 0;
}

// The wave, death and clone counts are not reset here; DateRest does that, so a new battle needs
// it to have run first.
void MonsterManager::StartGame() {
    zombies.Clear();
    // The proportions follow the level being started, which may have changed since enabling.
    InitProportion();
    MakeZombiesAhead();
    GameProgress(1.0f);
    StartCoroutine(Guidance());
    // Levels 1 and 2 are left out because Guidance decides when their fight starts; starting it
    // here too would release two waves and run two timers.
    if (CurrentLevelNumber() > 2) StartFightZombie();
    SoundManager::Instance->PlayGameBGM();
}

// Makes the copies, effects, colliders and health bars the level will need before play begins. The
// guide zombies come first, since they are wanted even when the level or its weights are not there
// and the rest is skipped.
void MonsterManager::MakeZombiesAhead() {
    auto& pool = ObjectPoolManager::Instance;
    pool->KeepHeadroomForBattle();
    MakeGuideZombiesAhead();
    const LevelInfo* level = CurrentLevel();
    if (!level || !weightRand) return;
    const ZombiesAhead ahead = ZombiesAhead::For(*level, weightRand->GetWeightConfig(level->id), allZombieConfig());
    std::size_t total = ahead.splitHalves;
    for (const ZombiesAhead::Kind& kind : ahead.kinds) {
        pool->KeepZombiesOfQuality(kind.quality, kind.perModel);
        const std::vector<std::string>* names = pool->NamesOf(kind.quality);
        // perModel copies are kept for every model name of the kind: 2 per model with 3 models
        // adds 6 zombies to the total.
        total += kind.perModel * (names ? names->size() : 0);
    }
    pool->KeepSplitHalves(ahead.splitHalves);
    // What their first damage and their deaths take, for as many zombies as
    // the copies made: a stain and a burst each, and a bar of each colour.
    pool->KeepDeathEffectsFor(total);
    // Their two hit zones join the world in their first lives, in play.
    PhysicsWorld& world = PhysicsWorld::For(scene());
    world.ReserveColliders(world.colliderCount() + 2 * total);
    auto& ui = UIManager::Instance;
    if (!ui) return;
    // Index 0 counts the plain red bars and index 1 the violet ones, matching the two KeepHPBars
    // calls below.
    std::size_t bars[2] = {ahead.splitHalves, 0};  // a half wears the plain bar
    for (const ZombiesAhead::Kind& kind : ahead.kinds) {
        const std::vector<std::string>* names = pool->NamesOf(kind.quality);
        bars[Zombie::HPBarLookOf(kind.quality) == &ui->violetHP ? 1 : 0] += kind.perModel * (names ? names->size() : 0);
    }
    ui->KeepHPBars(ui->redHP, bars[0]);
    ui->KeepHPBars(ui->violetHP, bars[1]);
}

// Acts in level 1 only. With the aiming guide already done the fight starts at once; otherwise the
// dialog is shown and this method leaves the fight unstarted.
void MonsterManager::StartGameGuidance() {
    if (CurrentLevelNumber() != 1) return;
    if (!GameData::playerInfo.guidance.startGame) {
        AndroidControl::Instance().CallAndroidOnEvent("UMOnEvent", AdData::adIDGameOne, "GameOne");
        AndroidControl::Instance().CallAndroidOnEvent("UMOnEvent", AdData::adIDNewGuidanceCount, "StartGameGuide");
        UIManager::Instance->ShowStartGameGuideDialog();
    } else {
        StartFightZombie();
    }
}

// Level 1 is settled by StartGameGuidance, and levels above 2 get their fight from StartGame, so
// only level 2 goes on to the weapon lessons.
Routine MonsterManager::Guidance() {
    StartGameGuidance();
    if (CurrentLevelNumber() != 2) co_return;
    co_await PistolGuidance();
    ShotgunGuide();
    const zp::Guidance& done = GameData::playerInfo.guidance;
    // Covers the case where both lessons are already done and no guide zombie stands: nothing is
    // left to wait for, so the fight starts here.
    if (done.pistol && done.shotgun && tempZombies.empty()) StartFightZombie();
}

// Releases the first wave at once and starts the timer for the later ones. Each call adds another
// timer routine, so a battle should pass through here once.
void MonsterManager::StartFightZombie() {
    OnNextDifficulty();
    StartCoroutine(TimeRefreshRoutine());
}

// Shared by the timer, nextDifficultyEvent and the start of the fight. A request after the last
// wave is ignored, so callers need not check.
void MonsterManager::OnNextDifficulty() {
    if (leftCountDifficulty() > 0) StartCoroutine(CreateUnitQuantityZombies());
}

Routine MonsterManager::CreateUnitQuantityZombies() {
    // Stays false until the last spawn and its pause are over. Otherwise killing the first zombies
    // quickly would empty the list mid-wave and call the next wave too early.
    canCreate = false;
    const LevelInfo* level = CurrentLevel();
    if (!level || currentNumber >= static_cast<int>(level->counts.size())) {
        co_await WaitSeconds(zombieUnitInterval);
        canCreate = true;
        co_return;
    }
    const int wave = currentNumber;
    // Raised before the first wait, so that the lambdas below and GetRandZombieConfig find this
    // wave at currentNumber - 1.
    currentNumber += 1;
    GetCurAreaCount(level->counts[static_cast<std::size_t>(wave)]);
    // The tables stay loaded for the whole run: the wave's mix is read in place.
    static const WeightConfig kNoMix;
    static const std::vector<int> kNoKinds;
    const WeightConfig& mix = weightRand ? weightRand->GetWeightConfig(level->id) : kNoMix;

    auto fixedKinds = [&]() -> const std::vector<int>& {
        const std::size_t index = static_cast<std::size_t>(currentNumber - 1);
        return index < mix.zombieWeights.size() ? mix.zombieWeights[index].zombieTypeID : kNoKinds;
    };
    auto waveSize = [&]() -> int {
        const std::size_t index = static_cast<std::size_t>(currentNumber - 1);
        return index < level->counts.size() ? level->counts[index] : 0;
    };

    // Drawn zombies first; the bound is read again before every spawn.
    for (int i = 0; i < waveSize() - static_cast<int>(fixedKinds().size()); ++i) {
        const ZombieConfig* config = GetRandZombieConfig();
        if (config) {
            // Kind 12 goes straight to the third area and takes no place from the area counts,
            // which GetRandRect alone lowers.
            Rect rect = config->quality == 12 ? thirdArea : GetRandRect();
            if (Zombie* zombie = CreateZombie(rect, config->quality)) zombies.Add(zombie);
        }
        co_await WaitSeconds(zombieUnitInterval);
    }
    for (int kind : fixedKinds()) {
        // Of the fixed kinds, 12 and 16 have an area of their own; the others use up places from
        // the same counts as the drawn zombies.
        Rect rect = kind == 12 ? thirdArea : kind == 16 ? teleportArea : GetRandRect();
        if (Zombie* zombie = CreateZombie(rect, kind)) zombies.Add(zombie);
        co_await WaitSeconds(zombieUnitInterval);
    }
    co_await WaitSeconds(zombieUnitInterval);
    canCreate = true;
}

// Counts seconds outside a pause and releases a wave once the threshold is passed. While a wave is
// still spawning the count runs on, so the next one comes at the first tick after canCreate is
// true again. A wave called by an emptied field does not reset the count.
Routine MonsterManager::TimeRefreshRoutine() {
    while (true) {
        co_await WaitSeconds(1.0f);
        if (!isPause) {
            timeRefresh += 1;
            // The comparison is strict: with a threshold of 15 and a count reset to 0, the wave
            // comes on the 16th tick.
            if (timeRefresh > fixationRefreshTime && canCreate) {
                OnNextDifficulty();
                timeRefresh = 0;
            }
            if (leftCountDifficulty() == 0) co_return;
        }
    }
}

void MonsterManager::GetCurAreaCount(int curTotal) {
    // Single precision, truncated towards zero: the remainder goes to the third area.
    firstCount = static_cast<int>(first * static_cast<float>(curTotal));
    secondCount = static_cast<int>(second * static_cast<float>(curTotal));
    thirdCount = curTotal - firstCount - secondCount;
}

Rect MonsterManager::GetRandRect() {
    // A draw past the wave's places leaves the counts below 0: their sum is
    // not 0 then, yet no area has a place to give, and the search for one
    // would never end. Such a draw takes any area, as one with none left.
    const bool placeLeft = firstCount > 0 || secondCount > 0 || thirdCount > 0;
    while (true) {
        // While places are left, a 0 or an area with none left is drawn again. With counts 2, 0, 1
        // only a 1 or a 3 ends the search, and the chosen area's count drops by one.
        const int r = Random::Range(0, 4);
        if (firstCount + secondCount + thirdCount != 0 && placeLeft) {
            if (r == 3 && thirdCount > 0) {
                --thirdCount;
                return thirdArea;
            }
            if (r == 2 && secondCount > 0) {
                --secondCount;
                return secondArea;
            }
            if (r == 1 && firstCount > 0) {
                --firstCount;
                return firstArea;
            }
        } else {
            switch (r) {
                case 3:
                    --thirdCount;
                    return thirdArea;
                case 2:
                    --secondCount;
                    return secondArea;
                case 1:
                    --firstCount;
                    return firstArea;
                default:
                    return Rect{};
            }
        }
    }
}

// Valid only once the wave has raised currentNumber, since the weights are looked up for wave
// currentNumber - 1. The caller must accept a null result.
const ZombieConfig* MonsterManager::GetRandZombieConfig() {
    const int levelId = LevelManager::Instance->GetID();
    const int kind = weightRand ? weightRand->GetRandIndex(levelId, currentNumber - 1) : 0;
    const ZombieConfig* config = allZombieConfig().GetZombie(kind);
    // A kind without a record is an authoring error: report it and skip the spawn.
    if (!config) Log::Error("index {0}", kind);
    return config;
}

const ZombieConfig* MonsterManager::GetZombieConfig(int quality) { return allZombieConfig().GetZombie(quality); }

GameObject* MonsterManager::GetRandZombie(int quality) {
    // Only kinds 1 to 16 are asked of the pool; CriticalValue, being 0, gives null here and makes
    // CreateZombie fail.
    if (quality < 1 || quality > 16) return nullptr;
    return ObjectPoolManager::Instance->GetZombieOfQuality(quality);
}

// The rectangle lies on the ground plane, its y running along world z. With x 10, y 40, width 4
// and height 2, the point has x from 10 to 14, z from 40 to 42 and a height of -1.
Vector3 MonsterManager::GetZombiePosition(const Rect& rect) {
    const float x = Random::Range(rect.x, rect.x + rect.width);
    const float z = Random::Range(rect.y, rect.y + rect.height);
    return {x, -1.0f, z};
}

// Takes a copy from the pool, places it, connects its events, gives it the level's figures and
// sets it idle until its walk begins. It returns null on failure and does not add the zombie to a
// list: the caller does that, which lets guide zombies be kept apart.
Zombie* MonsterManager::CreateZombie(const Rect& rect, int quality) {
    const ZombieConfig* config = quality == CriticalValue ? nullptr : GetZombieConfig(quality);
    GameObject* object = GetRandZombie(quality);
    if (!object) {
        Log::Error("quality :{0},result is null", quality);
        return nullptr;
    }
    const Vector3 point = GetZombiePosition(rect);
    object->position(point);
    object->localEulerAngles({0, 180, 0});
    Zombie* zombie = object->GetComponent<Zombie>();
    if (!zombie) {
        Log::Error("quality :{0},result is null", quality);
        return nullptr;
    }
    if (auto* cloned = dynamic_cast<ClonedZombie*>(zombie)) {
        // The listener holds a Ref and resolves it when the event is raised, so it does nothing if
        // the zombie is no longer there.
        Ref<Zombie> handle(zombie);
        cloned->zombieCloneEvent.Add([this, handle] {
            if (Zombie* z = handle.Get()) OnCloneZombie(*z);
        });
    }
    // The pool enabled the copy where it last stood: choose the nearest
    // destination again from the spawn point.
    zombie->InitAnimator();
    ShowPortal(point, *zombie);
    if (zombie->zombieBody) zombie->zombieBody->gameObject()->SetActive(true);
    if (zombie->zombieHead) zombie->zombieHead->gameObject()->SetActive(true);
    if (config) {
        const LevelInfo* level = CurrentLevel();
        zombie->InitZombie(*config, level ? level->HPAddition : 1.0f, level ? level->hurtAddition : 1.0f);
    }
    const bool teleports = dynamic_cast<TeleportZombie*>(zombie) != nullptr;
    // A teleporting zombie is not put into Idle here, nor into Walk by ChangeToWlkCorutine.
    if (!teleports) zombie->SetActionType(ActionType::Idle);
    if (config) object->localScale(Vector3::One() * config->scale);
    // Zombies of the first area wait 2 seconds longer: with idleTime 2 they walk after 4 seconds,
    // the others after 2.
    StartCoroutine(ChangeToWlkCorutine(Ref<Zombie>(zombie), SameRect(rect, firstArea) ? 2.0f : 0.0f));
    Ref<Zombie> handle(zombie);
    zombie->deathEvent.Add([this, handle] {
        if (Zombie* z = handle.Get()) OnDeath(*z);
    });
    if (zombie->zombieAniamtor) zombie->zombieAniamtor->speed = 1.0f;
    object->SetActive(true);
    // Runs before the caller adds the zombie to a list, which is why MakeAheadFor counts it
    // separately.
    MakeAheadFor(*zombie);
    return zombie;
}

void MonsterManager::MakeAheadFor(const Zombie& zombie) {
    // What its first damage and its death take is made now, at its spawn,
    // not in the middle of a physics step: a stain and a burst for every
    // zombie alive, a bar for every one of its colour not hurt yet.
    ObjectPoolManager::Instance->KeepDeathEffectsFor(zombies.size() + tempZombies.size() + 1);
    const Template* look = zombie.HPBarLook();
    if (!look || !*look) return;
    // Starts at 1 for the new zombie itself. Others count only if they have no bar yet and use the
    // same look: three such zombies in the lists make 4 bars to keep.
    std::size_t unhurt = 1;
    for (const auto* list : {&zombies, &tempZombies}) {
        for (const Zombie* other : *list) {
            if (other != &zombie && !other->hpSlider && other->HPBarLook() == look) ++unhurt;
        }
    }
    UIManager::Instance->KeepHPBars(*look, unhurt);
}

GameObject* MonsterManager::ShowPortal(Vector3 position, Zombie& zombie) {
    auto& pool = ObjectPoolManager::Instance;
    GameObject* portal = pool->GetPortal();
    if (!portal) return nullptr;
    zombie.particlePortal = portal;
    portal->position(position);
    if (GameObject* ring = portal->Find("k")) {
        if (auto* particles = ring->GetComponent<ParticleSystem>()) particles->Play();
    }
    // The portal goes back after idleTime, the moment at which zombies without extra waiting start
    // to walk.
    pool->DelayedRecycle(portal, idleTime);
    return portal;
}

Routine MonsterManager::ChangeToWlkCorutine(Ref<Zombie> zombie, float waitTime) {
    // The zombie may be gone when the wait ends, so the handle is resolved only afterwards.
    co_await WaitSeconds(idleTime + waitTime);
    Zombie* z = zombie.Get();
    if (z && !dynamic_cast<TeleportZombie*>(z)) z->SetActionType(ActionType::Walk);
}

// Reacts to removals only; spawns leave the progress alone. Removals before the first wave do not
// count as deaths.
void MonsterManager::OnZombiesChange(ListChange change) {
    if (change != ListChange::Removed) return;
    if (killStreak_) killStreak_->Kill();
    if (currentNumber >= 1) deathZombieCount += 1;
    if (zombies.empty() && canCreate) nextDifficultyEvent.Raise();
    const LevelInfo* level = CurrentLevel();
    // Split halves raise the total as they raise the deaths: a level of 20 with one split has 22,
    // so 11 deaths give a progress of 0.5.
    const float total = level ? static_cast<float>(level->CountTotal()) + static_cast<float>(cloneTotal) : 1.0f;
    GameProgress(1.0f - static_cast<float>(deathZombieCount) / total);
    // The exact comparison with 0 works because equal counts divide to exactly 1. The list must be
    // empty as well before the level is passed.
    if (gameProgress == 0.0f && zombies.empty()) {
        Log::Debug("GameProgress == 0,passLevel");
        passLevel.Raise();
    }
}

void MonsterManager::OnDeath(Zombie& zombie) {
    // The prop first, where the zombie fell: leaving the list last may start
    // the next wave at once, which can hand this very copy out again (with
    // the listeners of its new life; its death list emptied as it died).
    const bool appearProp = CurrentLevelNumber() >= 4 && !GameData::playerInfo.guidance.releaseSkill;
    PropExplodeRate(zombie, appearProp);
    BattleTally::Died(zombie.Life(), zombie.qiality);
    // Both lists are tried because guide zombies stand in tempZombies and wave zombies in zombies.
    tempZombies.Remove(&zombie);
    zombies.Remove(&zombie);
}

void MonsterManager::PropExplodeRate(Zombie& zombie, bool appearProp) {
    const LevelPropExplodeRate* rates = LevelManager::Instance->GetCurLevelExplodeRate();
    if (!rates) return;
    const float p = Random::Range(0.0f, 1.0f);
    if ((p < rates->GetMaxExplodeRate() || appearProp) && !rates->propExplodeRate.empty()) {
        const int index = Random::Range(0, static_cast<int>(rates->propExplodeRate.size()));
        PropManager::Instance->CreateProp(rates->propExplodeRate[static_cast<std::size_t>(index)].id,
                                          zombie.gameObject()->position());
    }
}

// The halves land 5 units to either side: from x 3 they jump to 8 and -2. cloneTotal grows with
// them so that the progress total includes their deaths.
void MonsterManager::OnCloneZombie(Zombie& zombie) {
    const Vector3 p = zombie.gameObject()->position();
    CloneZombie(zombie, p + Vector3(5, 0, 0));
    CloneZombie(zombie, p - Vector3(5, 0, 0));
    cloneTotal += 2;
}

// Sets up a half by hand from its parent, without InitZombie: half the hit points and scale, the
// same speed. It starts at the parent's place, and the jump carries it to its own.
Zombie* MonsterManager::CloneZombie(Zombie& zombie, Vector3 posotion) {
    GameObject* object = ObjectPoolManager::Instance->GetCloneZombie();
    if (!object) return nullptr;
    object->localPosition(zombie.gameObject()->localPosition());
    object->localEulerAngles({0, 180, 0});
    object->localScale(zombie.gameObject()->localScale() / 2.0f);
    Zombie* clone = object->GetComponent<Zombie>();
    if (!clone) return nullptr;
    clone->TotalHP(zombie.TotalHP() / 2);
    clone->hurt = 1;
    clone->moveSpeed = zombie.moveSpeed;
    // Must follow TotalHP, whose new value it reads, so the half starts at full health.
    clone->CurHP(clone->TotalHP());
    clone->SetActionType(ActionType::Idle);
    Ref<Zombie> handle(clone);
    clone->deathEvent.Add([this, handle] {
        if (Zombie* z = handle.Get()) OnDeath(*z);
    });
    Tween jump = Tweens::DOJump(object, posotion, 10.0f, 1, 0.5f).OnComplete([handle] {
        if (Zombie* z = handle.Get()) z->SetActionType(ActionType::Walk);
    });
    // The jump is this life's: a half shot on its way leaves it behind, or
    // it would carry the copy on through the air in the pool and set the
    // next half taken from it walking in the middle of that one's jump.
    clone->deathEvent.Add([jump]() mutable { jump.Kill(); });
    zombies.Add(clone);
    return clone;
}

// Pausing again every frame also catches zombies that a running wave adds during the pause, since
// the spawning coroutine does not look at isPause.
Routine MonsterManager::PauseAllZombieRoutine() {
    co_await NextFrame();
    while (true) {
        // Every frame while paused: walk the list in place, allocating nothing.
        for (std::size_t i = 0; i < zombies.size(); ++i) zombies[i]->Pause();
        co_await NextFrame();
    }
}

void MonsterManager::PauseAllZombie() {
    // This flag stops the wave timer; the routine below holds the zombies. Only one handle is
    // kept, so each call needs its PlayAllZombie before the next.
    isPause = true;
    pauseAllZombieAction = StartCoroutine(PauseAllZombieRoutine());
}

void MonsterManager::PlayAllZombie() {
    isPause = false;
    // Stopped before the zombies play again, or the routine would pause them once more on the next
    // frame.
    StopCoroutine(pauseAllZombieAction);
    pauseAllZombieAction = {};
    // Walks a snapshot, so a change to the list during Play does not disturb the loop.
    for (Zombie* zombie : zombies.Snapshot()) zombie->Play();
}

// Freezes the animations of wave and guide zombies alike, whereas PauseAllZombie handles only the
// zombies list.
void MonsterManager::PauseAnimator() {
    for (const auto* list : {&zombies, &tempZombies}) {
        for (Zombie* zombie : list->Snapshot()) {
            if (auto* animator = zombie->gameObject()->GetComponent<Animator>()) animator->speed = 0.0f;
        }
    }
}

// Sets the speed to 1, the value CreateZombie gives, and not to whatever it was before the pause.
void MonsterManager::PlayAniamtor() {
    for (const auto* list : {&zombies, &tempZombies}) {
        for (Zombie* zombie : list->Snapshot()) {
            if (auto* animator = zombie->gameObject()->GetComponent<Animator>()) animator->speed = 1.0f;
        }
    }
}

void MonsterManager::HideAllZombieHPSlider() {
    for (Zombie* zombie : zombies.Snapshot()) zombie->HideHP();
}

void MonsterManager::RecycleAllZombie() {
    zombies.Clear();
    // A level-2 battle left during a lesson: its guide zombies go back with
    // the pool, and the next level-2 battle must not wait for them.
    tempZombies.Clear();
}

void MonsterManager::DateRest() {
    cloneTotal = 0;
    deathZombieCount = 0;
    currentNumber = 0;
    // A head start for the timer: with a threshold of 15, the first timed wave comes after 8 ticks
    // instead of 16.
    timeRefresh = 8;
}

// Applies to the zombies in the list at the time of the call; later spawns get no coin listener
// from it. Every call adds another listener, so two calls mean two coins for one death.
void MonsterManager::InitCreateCoin() {
    for (Zombie* zombie : zombies.Snapshot()) {
        Ref<Zombie> handle(zombie);
        zombie->deathEvent.Add([handle] {
            if (Zombie* z = handle.Get()) PropManager::Instance->CreateCoin(z->gameObject()->position());
        });
    }
}

}  // namespace zp
