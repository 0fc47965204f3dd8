#pragma once

#include "flow/HPBarPool.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneSingleton.h"

namespace zp {

class Button;
class CoinUI;
class GameObject;
class MonsterManager;
class Player;
class PropTooltip;
class WeaponSelect;
class killStreak;
class ParticleSystem;

// The hub that owns the start and battle panels, the dialogs and the HUD
// containers. Other parts call it instead of switching these themselves;
// StartGame is the single place where a battle begins.
class UIManager : public SceneSingleton<UIManager> {
public:
    Ref<CoinUI> coinUI;  // the coin counter
    Ref<Player> player;
    Ref<zp::killStreak> killStreak;  // the kill-streak display
    Ref<GameObject> pauseDialog;
    Ref<GameObject> winDialog;
    Ref<GameObject> loserDialog;
    Ref<GameObject> tryOutDialog;
    Ref<GameObject> unLockGun;
    Ref<Button> pause;
    Ref<GameObject> guide;  // first-battle aiming guide dialog
    Ref<MonsterManager> monsterManager;
    Ref<WeaponSelect> weaponSelect;
    Ref<GameObject> hpContent;  // parent of the zombies' hit-point bars and badges
    Ref<GameObject> gameUI;     // battle panel
    Ref<GameObject> startUI;    // start panel, holding the weapon screen
    Ref<GameObject> notPowerUI;
    Ref<GameObject> numberContent;
    Ref<ParticleSystem> coin1, coin2;  // burst when coins reach the counter
    Ref<GameObject> propTooltiptransform;  // screen anchor of the prop panel, where picked-up props fly
    Ref<PropTooltip> propTooltip;
    Ref<Button> gateling;
    Ref<Button> protectiveScreen;
    Ref<Button> power;
    Template redHP;     // a zombie's hit-point bar
    Template violetHP;  // the bar of the special kinds

    // Opens the pause dialog over a battle that is going on (no other dialog open).
    void PauseGame();
    bool IsPaused() const;
    // The window's Esc: the pause button, or the pause dialog's continue
    // (or, while the settings panel is open, its close button).
    void TogglePause();
    // The window lost the focus or was minimised: a battle going on pauses,
    // as for the phone's home button.
    void WindowHidden();
    // Pooled HUD items for one zombie, parented under hpContent.
    GameObject* CreateZombieUI();
    GameObject* CreateInvincibleBuffUI();
    GameObject* CreateInvisibleBuffUI();
    GameObject* CreateAcceleratedBuffUI();
    void PlayCoinEffect();
    void ShowStartGameGuideDialog();
    void OverStartGameGuide();
    void StartGame();
    void OverGame();
    void ChangeToGameUI();
    void HideWordContentUI();
    void ShowWordContentUI();
    void LoadGameScene();
    void ButtonDisable();
    void ButtonEnable();
    void ChangeToStartSceneUI();
    void DialogReset();
    void KillReset();
    void HideAllHPSlider();
    // Puts a zombie's hit-point bar under hpContent.
    void SetHPSliderContent(GameObject* hpslider);
    // A zombie's hit-point bar of `look` under hpContent (see HPBarPool), and
    // back at the zombie's death.
    GameObject* TakeHPBar(const Template& look);
    void ReturnHPBar(GameObject* bar, const Template& look);
    // Has `count` bars of `look` made ahead for zombies not hurt yet.
    void KeepHPBars(const Template& look, std::size_t count);

protected:
    void OnEnable() override;

private:
    static void SetActive(const Ref<GameObject>& object, bool value);
    void SetKillStreakActive(bool value);
    GameObject* UnderHpContent(GameObject* item);
    GameObject* KeptHPBars();

    HPBarPool hpBars_;
    Ref<GameObject> keptHPBars_;  // inactive: the bars waiting for their next zombie
};

}  // namespace zp
