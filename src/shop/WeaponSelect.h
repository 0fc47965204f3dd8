#pragma once

#include <cstdint>
#include <vector>

#include "data/WeaponType.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneSingleton.h"
#include "shop/SelectType.h"

namespace zp {

class Button;
class DynamicGetImage;
class GameObject;
class Image;
class ParticleSystem;
class Text;
class WeaponImage;
class WeaponImageLockManager;
class WeaponInfo;
class WeaponManager;
class UpgradeBurst;

// The weapon selection screen on the start panel: three category buttons
// showing the weapon of each slot, a list of weapon buttons per category,
// the upgrade panel of the selected weapon, and its start button.
class WeaponSelect : public SceneSingleton<WeaponSelect> {
public:
    static constexpr Ticks kTicks = Ticks::Update;

    zp::SelectType selectType = zp::SelectType::Null;  // the open list
    Ref<GameObject> meleeAttackGroupUI, singlePointHighUI, fusilladeUI;  // the three lists
    Ref<Text> text;  // the coins
    Ref<Image> meleeAttackGroupImage, singlePointHighImage, fusilladeImage;  // open category, first set
    Ref<Image> rifleImage, pistolImage, shotgunImage;                        // open category, second set
    Ref<Image> rifleTagImage, pistolTagImage, shotgunTagImage;  // an affordable upgrade
    Ref<GameObject> weaponSelectUI;  // the panel holding the lists
    Ref<DynamicGetImage> shotgunDynamicImage, handgunDynamicImage, rifleDynamicImage;  // category buttons
    Ref<DynamicGetImage> upLevelImage;  // the upgrade panel's picture
    std::vector<Ref<WeaponImage>> ShotgunImages, handgunImages, rifleImages;
    Ref<zp::WeaponInfo> weaponInfo;
    Ref<Button> weaponUpLevel;  // upgrade with coins
    Ref<Button> watchVideo;     // driven by the upgrade panel
    // weaponLevel1..4, buttonLevel1..2, played after an upgrade (none in the
    // scene: particles are drawn in the 3D view, behind the screen's panels).
    std::vector<Ref<ParticleSystem>> upgradeEffects;
    Ref<UpgradeBurst> upgradeBurst;  // the sparks over the upgraded weapon, played with them
    Ref<WeaponImageLockManager> lockManager;
    std::int32_t selectWeaponID = 0;  // the weapon in the upgrade panel
    Ref<zp::WeaponManager> weaponManager;
    Event<WeaponSelect, zp::SelectType> selectTypeEvent;
    std::vector<std::int32_t> rifleIDList, handgunIDList, shotgunIDList;
    Event<WeaponSelect, int> selectShotgun, selectHandgun, rifleHandgun;  // a weapon picked
    bool IsNULL = true;  // no list open
    // Shown while the upgrade guide runs. While it shows on level 2 (the
    // guide not finished) the lists cannot be closed and the start button
    // waits; a level-2 player the guide does not run for is not held.
    Ref<GameObject> upgradeGuide;

    zp::SelectType SelectType() const { return selectType; }
    // Stores the value, then raises selectTypeEvent with it.
    void SelectType(zp::SelectType value);
    void OnSelectTypeChanged(zp::SelectType value);

    void SelectMeleeAttackGroup();
    void SelectSinglePointHigh();
    void SelectFusillade();
    void SelectNull();
    void InitWeaponIDList();
    void OnSelectShotgun(int id);
    void OnSelectHandgun(int id);
    void OnSelectRifle(int id);
    void SelectWeapon(int id);
    void ShowWeaponInfo(int id);
    void UpDataWeaponInfo();
    void ShowShotgunSelect();
    void ShowHandgunSelect();
    void ShowRifleSelect();
    void InitDynamicButton();
    bool NewShotgunContains() const;
    bool NewHandgunContains() const;
    bool NewRifleContains() const;
    void LevelUpWeapon();
    void PlayWeaponEffect();
    // The start button: closes an open list and begins the next battle with
    // the weapons in the slots; waits while the level-2 upgrade guide holds.
    void StartGame();
    void CheckWeaponTag(int id, WeaponType weaponType);
    static int GetUpLevelLevel(int weaponID, int weaponLevel);
    void UnSelectedShotgun();
    void UnSelectedHandgun();
    void UnSelectedRifle();
    // Every button's figures again (after an upgrade or a new coin total).
    void RefreshStats();

    // Level 2 with the upgrade guide showing and not finished.
    bool UpgradeGuideHolds() const;

protected:
    void Awake() override;
    void OnEnable() override;
    void Update() override;

private:
    enum class List { Shotgun, Handgun, Rifle };
    std::vector<Ref<WeaponImage>>& Buttons(List list);
    void Open(List list);
    void Pick(List list, int id);
    // Marks the lent weapon and the slot's weapon, and binds each button to the list's pick.
    void ShowListSelect(List list, int slotId);
    void ShowPicked(const Ref<DynamicGetImage>& category, int id);
    // Shuts the open list and unlights the categories, without a sound.
    void CloseLists();
    void ShowCoins();

    Connection shotgunPicked_, handgunPicked_, riflePicked_;
};

}  // namespace zp
