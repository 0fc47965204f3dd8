#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/Event.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/core/SceneSingleton.h"
#include "platform/physics/Physics.h"
#include "data/WeaponType.h"
#include "player/HurtType.h"

namespace zp {

class Camera;
class GameObject;
class HPView;
class Image;
class NewGuidelineManager;
class ParticleSystem;
class PlayerBuff;
class UIShootMode;
class Weapon;
class WeaponManager;
class Zombie;
class killStreak;
struct Gesture;
struct PlayerConfig;
struct WeaponConfig;

class Player;
using ChangeWeaponSelectEvent = Event<Player, int>;

// The shooter at the post: hit points, the weapon slots and the current
// weapon. A drag moves the crosshair, shifts the post a little and turns the
// camera; every frame rays go from the camera through the crosshair, and with
// a finger down and a target under it the current weapon is asked to fire.
class Player : public SceneSingleton<Player> {
public:
    static constexpr Ticks kTicks = Ticks::LateUpdate;  // aim rays after everything moved
    // Drag limits of the post's local position.
    static constexpr float kLeft = -3.5f, kRight = 5.8f, kBottom = 7.5f, kTop = 18.0f;
    static constexpr int kRotarySlot = 3;

    std::int32_t hp = 0;
    std::vector<Ref<Weapon>> weaponModels;  // every weapon model in the scene
    std::vector<Ref<Weapon>> weapons;       // slots: rifle, handgun, scatter, rotary gun
    Ref<GameObject> crosshairs;             // the on-screen crosshair that drags move
    Ref<zp::HPView> hpView;                 // the row of hit-point hearts
    bool canFire = true;                    // false while a tutorial dialog is shown
    Ref<UIShootMode> uiShootMode;
    int select = 0;
    Event<Player> gameOver;
    Ref<Image> background, front;
    Ref<GameObject> shootPint;
    Ref<Image> rifleImage, rifleTagImage, pistolImage, pistolTagImage, shotgunImage, shotgunTagImage;
    Ref<zp::NewGuidelineManager> newGuidelineManager;  // the tutorial: dialogs, handing out, mask
    Ref<WeaponManager> weaponManager;
    ChangeWeaponSelectEvent changeWeaponSelect;
    Ref<Camera> mainCamera;
    Ref<GameObject> point;  // the aim point; its screen position is where the rays go
    Ref<zp::killStreak> killStreak;
    Ref<ParticleSystem> subHP, hurtEffect, boxEffect, clawEffect;
    std::vector<Ref<ParticleSystem>> propHurtEffects;
    Ref<Image> invincibleBuffImage, infiniteEnergyBuffImage, gatlingEnergyBuffImage;  // countdown fills
    Ref<GameObject> invincibleEffect, infiniteEnergyEffect;  // shown while the boost lasts
    float hintTime = 0;    // s since the last not-enough-power hint
    float distance = 30;   // last aim distance along the camera ray
    PlayerBuff* playerBuff = nullptr;
    std::int32_t maxHp = 0;

    // Hit points; 0 or less raises gameOver.
    int HP() const { return hp; }
    void HP(int value);
    void SubHP(int hurt, HurtType hurtType);
    void RestHP();
    void ResurrectionRole();
    static const PlayerConfig* GetPlayerConfig(int playerLevel);
    void OnUpLevelPlyer();
    void ChangeHPMode();
    void PlayPropHurt();

    Weapon* GetCurWeapon() const;
    int Select() const { return select; }
    void Select(int value);
    void OnChangeWeapon(int value);
    void HideAllWeapon();
    void ShowRifleImageTag();
    void ShowHandGunTag();
    void ShowScatterTag();
    void ShowScatterWeapon();
    void ShowHandGun();
    void ShowRifle();
    void AddWeapon(int id);
    void ClearWeapon();
    Weapon* GetWeapMode(int id) const;
    void InitWeapon(const WeaponConfig& weaponConfig);
    void ResetAllWeaponBullte();
    // A weapon handed out: recorded as unlocked, saved as the choice of its
    // kind and put into that kind's slot, at its current level.
    void OnUnlockWeapon(int v, WeaponType weaponType);

    void OnDrag(const Gesture& gesture);
    void OnDragEnd(const Gesture& gesture);
    // False when the drag would push the post further past one of its limits.
    bool Movelimit(const Gesture& gesture) const;
    // The finger's move scaled by the aim sensitivity the player set.
    static Vector2 AimDelta(const Gesture& gesture);
    Vector3 GetPlanePosition(Vector3 unused = {});
    void UpdataDirection(Vector3 aim);
    void GunsightAction(const RaycastHit& hit);
    void UIShootModeShoot(const RaycastHit& hit);
    void SingleShotFire(const RaycastHit& hit);
    void RepeaterShotFire(const RaycastHit& hit);
    static Zombie* GetZombie(const RaycastHit& hit);
    void NotPowerAnimation();
    // The screen position of the aim point.
    Vector2 AimScreenPoint() const;
    // A finger is on the screen that did not go down on the UI.
    bool FingerDown() const;

    void ChangeBuff(PlayerBuff& buff);
    void NullBuffUIMode();
    // The boosts' countdowns (20 s, 10 s, 15 s), stepped per physics step;
    // each lowers its image's fill to 0 and then returns to no boost.
    Routine StartInfiniteEnergyBuff();
    Routine StartGatlingBuff();
    Routine StartinvincibleBuff();
    void StartGatling();
    void ShowInvincibleEffect();
    void HideInvincibleEffect();
    void ShowInfiniteEnergy();
    void HideInfiniteEnrtgy();
    // The rotary-gun boost has no look of its own: the gun it hands over is the look.
    void ShowGatlingEffect() {}
    void HideGatlingEffect() {}
    // Seconds left of the running boost (0 when none), for the HUD and the driver.
    float BuffTimeLeft() const { return buffLeft_; }

    // Hides the crosshair, puts the weapon and the player away, field of view 60.
    void ChangeToStart();
    // Hit points from the saved player level.
    void InitPlayer();
    // Has the blasts of the weapons that fire them made ahead of a battle
    // about to start (see BulletPool::KeepBlasts).
    void KeepShotsAhead();
    void ShowCurrentCrosshair(bool show);

protected:
    void Awake() override;
    void OnEnable() override;
    void LateUpdate() override;

private:
    void ShowSlotImages(Image* picture, Image* tag);
    Routine Countdown(float duration, Ref<Image> image);
    bool SlotUsable(std::size_t slot) const;

    float buffLeft_ = 0;
    Connection unlockWeapon_;  // the tutorial's handing out, for the player's life
    Ref<GameObject> notPowerHint_;  // the not-enough-energy hint on screen, if one rises

    LayerMask propMask_, zombieMask_, gasMask_, planeMask_;
};

}  // namespace zp
