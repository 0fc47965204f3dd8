#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/Event.h"
#include "platform/core/Math.h"
#include "platform/core/ObservableList.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/core/SceneSingleton.h"

namespace zp {

class GameObject;
class LevelManager;
class NewGuidelineManager;
class PropManager;
class WeightRand;
class Zombie;
class killStreak;
struct ZombieConfig;
struct AllZombieConfig;

class MonsterManager;
using ProgressChangedEvent = Event<MonsterManager, float>;

// The wave director of a battle: releases the level's zombies wave by wave
// in the spawn areas, keeps the living ones, turns deaths into progress,
// decides prop drops, splits cloning zombies, and holds the field paused.
class MonsterManager : public SceneSingleton<MonsterManager> {
public:
    static constexpr std::int32_t CriticalValue = 0;  // the kind that stands for no kind

    std::int32_t fixationRefreshTime = 15;  // wave-timer threshold in 1-s ticks
    float idleTime = 2.0f;                  // seconds a new zombie stands at its spawn point
    ObservableList<Zombie*> zombies;
    Rect firstArea, secondArea, thirdArea, teleportArea;  // x along world x, y along world z
    float first = 0, second = 0, third = 0;
    std::int32_t firstCount = 0, secondCount = 0, thirdCount = 0;
    Ref<PropManager> propManager;
    Ref<WeightRand> weightRand;
    Ref<killStreak> killStreak_;  // the kill-streak counter
    float zombieUnitInterval = 0.5f;
    std::int32_t deathZombieCount = 0;
    std::int32_t currentNumber = 0;
    std::int32_t timeRefresh = 0;
    Event<MonsterManager> nextDifficultyEvent;
    Event<MonsterManager> passLevel;
    Ref<LevelManager> levelManager;
    ProgressChangedEvent progressChangedEvent;
    bool canCreate = true;
    ObservableList<Zombie*> tempZombies;
    RoutineHandle pauseAllZombieAction;
    float gameProgress = 0;
    bool isPause = false;
    std::int32_t cloneTotal = 0;
    Ref<zp::NewGuidelineManager> newGuidelineManager;  // the tutorial
    // Where the guide zombies stand: added to the point the guide formula
    // gives from secondArea's centre (see GesturesGuide1).
    Vector3 guideShift{-10.0f, 0.0f, -21.0f};

    void StartGame();
    void StartFightZombie();
    void PauseAllZombie();
    void PlayAllZombie();
    void PauseAnimator();
    void PlayAniamtor();
    void HideAllZombieHPSlider();
    void RecycleAllZombie();
    void DateRest();

    float GameProgress() const { return gameProgress; }
    void GameProgress(float value);
    int leftCountDifficulty() const;
    void InitCreateCoin();
    const AllZombieConfig& allZombieConfig() const;

    // The steps of a battle, public for the tutorial and for tests.
    void InitProportion();
    void OnNextDifficulty();
    Routine CreateUnitQuantityZombies();
    Routine TimeRefreshRoutine();
    void GetCurAreaCount(int curTotal);
    Rect GetRandRect();
    const ZombieConfig* GetRandZombieConfig();
    const ZombieConfig* GetZombieConfig(int quality);
    GameObject* GetRandZombie(int quality);
    Vector3 GetZombiePosition(const Rect& rect);
    Zombie* CreateZombie(const Rect& rect, int quality);
    GameObject* ShowPortal(Vector3 position, Zombie& zombie);
    Routine ChangeToWlkCorutine(Ref<Zombie> zombie, float waitTime);
    void OnDeath(Zombie& zombie);
    void PropExplodeRate(Zombie& zombie, bool appearProp);
    void OnCloneZombie(Zombie& zombie);
    Zombie* CloneZombie(Zombie& zombie, Vector3 posotion);

    // The tutorial's steps before the fight starts: the level-1 aiming
    // guide, the level-2 handgun and shotgun lessons with their standing
    // zombies (kept in tempZombies, not in zombies).
    Routine Guidance();
    void StartGameGuidance();
    // Completes when the handgun's guide zombie has died, or at once when
    // the step has run before.
    Routine PistolGuidance();
    void ShotgunGuide();
    Zombie* CreatePistolNewGuideZombie();
    void CreateShotgunNewGuideZombie();
    // A standing guide zombie of kind `quality` with its own figures (no
    // level multipliers), at secondArea's centre + offset + (10, 0, Zvalue)
    // on the ground plane, moved by guideShift.
    Zombie* GesturesGuide1(int id, int quality, int hp, float moveSpeed, int hurt, float scale,
                           std::vector<int> modeIDs, Vector2 offset, float Zvalue);
    void TempZombieChange(ListChange change);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnZombiesChange(ListChange change);
    Routine PauseAllZombieRoutine();
    void MakeAheadFor(const Zombie& zombie);
    // The zombie copies the level's waves will take, made at its start, and
    // those of the tutorial's guide zombies still to come.
    void MakeZombiesAhead();
    void MakeGuideZombiesAhead();
    int CurrentLevelNumber() const;

    Signal pistolZombieDied_;  // the handgun step's zombie is dead

};

}  // namespace zp
