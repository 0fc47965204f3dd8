#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/core/Tween.h"
#include "platform/physics/TriggerEvents.h"

namespace zp {

class LevelManager;
class LoserDialog;
class MonsterManager;
class PassLevelAnimation;
class Player;
class Slider;
class Text;
class UIManager;
class WinDialog;

// The battle controller: shows the level's progress, turns a passed or lost
// battle into its dialog, and owns the trigger volume in front of the post,
// where a zombie that arrives hurts the player once and dies.
class GameManager : public Component, public ITriggerHandler {
public:
    Ref<Player> player;
    Ref<MonsterManager> monserManager;
    Ref<Slider> progressBar;
    Ref<UIManager> uiManager;
    Ref<LevelManager> levelManager;
    Ref<Text> gameProgressText;
    Ref<WinDialog> winDialog;
    Ref<LoserDialog> loserDialog;
    Ref<PassLevelAnimation> levelAnimation;

    void OnProgressChanged(float value);
    void OnGameOver();
    void DealayGameOver();
    void OnPassLevel();
    void OnOverLevelAnimation();
    void ResetGameData();
    void OnLookVideo();
    void ManyTimeReward();
    void OnLookLoserVideo();
    // A screen switch: the battle's end still under way (the second before
    // the loser dialog, the pass zoom, the pass after a revive) is dropped,
    // so no result dialog opens on the screen the player went to.
    void CancelBattleEnd();

    // "99%": the truncated percentage of a share.
    static std::string ProgressText(float value);

    void OnTriggerEnter(Collider& other) override;

protected:
    void OnEnable() override;

private:
    Routine PassAfterRevive();

    Sequence gameOverDelay_;
    RoutineHandle passAfterRevive_;
};

}  // namespace zp
