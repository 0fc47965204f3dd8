#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/Event.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneSingleton.h"
#include "platform/physics/Physics.h"
#include "player/HurtType.h"

namespace zp {

class Camera;
class GameObject;
class Image;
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
    bool canFire = true;                    // false while a tutorial dialog is shown
    Ref<UIShootMode> uiShootMode;
    int select = 0;
    Event<Player> gameOver;
    Ref<Image> background, front;
    Ref<GameObject> shootPint;
    Ref<Image> rifleImage, rifleTagImage, pistolImage, pistolTagImage, shotgunImage, shotgunTagImage;
    Ref<WeaponManager> weaponManager;
    ChangeWeaponSelectEvent changeWeaponSelect;
    Ref<Camera> mainCamera;
    Ref<GameObject> point;  // the aim point; its screen position is where the rays go
    Ref<zp::killStreak> killStreak;
    Ref<ParticleSystem> subHP, hurtEffect, boxEffect, clawEffect;
    std::vector<Ref<ParticleSystem>> propHurtEffects;
    Ref<Image> invincibleBuffImage, infiniteEnergyBuffImage, gatlingEnergyBuffImage;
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

    void OnDrag(const Gesture& gesture);
    void OnDragEnd(const Gesture& gesture);
    // False when the drag would push the post further past one of its limits.
    bool Movelimit(const Gesture& gesture) const;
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

    // Hides the crosshair, puts the weapon and the player away, field of view 60.
    void ChangeToStart();
    // Hit points from the saved player level.
    void InitPlayer();
    void ShowCurrentCrosshair(bool show);

protected:
    void Awake() override;
    void OnEnable() override;
    void LateUpdate() override;

private:
    void ShowSlotImages(Image* picture, Image* tag);

    LayerMask propMask_, zombieMask_, gasMask_, planeMask_;
};

}  // namespace zp
