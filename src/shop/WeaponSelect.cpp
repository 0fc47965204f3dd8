/*
 * Runs the weapon screen: the three category buttons, their weapon lists, the picks, upgrades and
 * the start of a battle. A category tap goes through SelectType and selectTypeEvent to Open or
 * SelectNull; a tap on a list entry goes through Pick and the event of its list to a handler that
 * updates the panel and then writes the slot in GameData::playerInfo. That record is the shared
 * state: pictures, highlights, coin counter and upgrade tags are all drawn from it. StartGame
 * closes an open list, has WeaponManager arm the player and only then starts the battle.
 */
#include "shop/WeaponSelect.h"

#include <algorithm>
#include <string>

#include "data/GameData.h"
#include "data/LevelManager.h"
#include "economy/CoinManager.h"
#include "flow/UIManager.h"
#include "host/AdData.h"
#include "host/AndroidControl.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/render/ParticleSystem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "presentation/SoundManager.h"
#include "presentation/UpgradeBurst.h"
#include "shop/DynamicGetImage.h"
#include "shop/WeaponImage.h"
#include "shop/WeaponImageLockManager.h"
#include "shop/WeaponInfo.h"
#include "shop/WeaponManager.h"

namespace zp {
namespace {

void Enable(const Ref<Image>& image, bool value) {
    if (image) image->SetEnabled(value);
}

void SetActive(const Ref<GameObject>& object, bool value) {
    if (object) object->SetActive(value);
}

bool Contains(const std::vector<std::int32_t>& list, std::int32_t id) {
    return std::find(list.begin(), list.end(), id) != list.end();
}

// One match is enough: it tells whether a category holds a newly unlocked weapon, not which one.
bool AnyNewIn(const std::vector<std::int32_t>& ids) {
    for (std::int32_t id : GameData::newUnLockList) {
        if (Contains(ids, id)) return true;
    }
    return false;
}

}  // namespace

void WeaponSelect::Awake() {
    weaponManager = WeaponManager::Instance;
    selectType = zp::SelectType::Null;
    // The id lists must be filled before OnEnable, because InitDynamicButton searches them for
    // newly unlocked weapons.
    InitWeaponIDList();
    // The pick handlers are kept in members and bound once here, unlike the bindings OnEnable
    // makes anew each time the screen is enabled.
    shotgunPicked_ = selectShotgun.Connect([this](int id) { OnSelectShotgun(id); });
    handgunPicked_ = selectHandgun.Connect([this](int id) { OnSelectHandgun(id); });
    riflePicked_ = rifleHandgun.Connect([this](int id) { OnSelectRifle(id); });
    if (lockManager) lockManager->InitLockWeapon();
}

void WeaponSelect::OnEnable() {
    WhileEnabled(selectTypeEvent.Connect([this](zp::SelectType value) { OnSelectTypeChanged(value); }));
    if (weaponUpLevel) WhileEnabled(weaponUpLevel->onClick.Connect([this] { LevelUpWeapon(); }));
    // A video upgrade ends in a callback of the panel, long after LevelUpWeapon has returned, so
    // the lists listen for the event instead of relying on the click.
    if (weaponInfo) WhileEnabled(weaponInfo->upgraded.Connect([this](int) { RefreshStats(); }));
    // Comes before UpDataWeaponInfo because it may write a lent weapon into its slot, and the
    // highlights are chosen by slot.
    InitDynamicButton();
    UpDataWeaponInfo();
    ShowCoins();
}

void WeaponSelect::Update() {
    // Checked every frame, so the tags follow changes in coins, levels and slots without any of
    // those having to report them.
    CheckWeaponTag(GameData::playerInfo.selectRifeID, WeaponType::Shoots);
    CheckWeaponTag(GameData::playerInfo.selectHandgunID, WeaponType::HighHurt);
    CheckWeaponTag(GameData::playerInfo.selectScatterID, WeaponType::MeleeAttackGroup);
}

void WeaponSelect::ShowCoins() {
    const std::int32_t coins = GameData::playerInfo.playerCoins;
    if (text) text->text = std::to_string(coins);
    // The start screen's counter follows what the shop spent.
    if (CoinManager::Instance) CoinManager::Instance->CoinNumber(coins);
}

void WeaponSelect::SelectType(zp::SelectType value) {
    // Stored before the event is raised, so listeners that read selectType see the new value.
    selectType = value;
    selectTypeEvent.Raise(value);
}

void WeaponSelect::OnSelectTypeChanged(zp::SelectType value) {
    switch (value) {
        case zp::SelectType::MeleeAttackGroup:
            SelectMeleeAttackGroup();
            IsNULL = false;
            break;
        case zp::SelectType::SinglePointHigh:
            SelectSinglePointHigh();
            IsNULL = false;
            break;
        case zp::SelectType::Fusillade:
            SelectFusillade();
            IsNULL = false;
            break;
        case zp::SelectType::Null:
            // IsNULL is not set here because SelectNull may refuse to close; CloseLists sets it
            // when the list really shuts.
            SelectNull();
            break;
    }
}

void WeaponSelect::Open(List list) {
    // ChangeSelectWeapon: the panel with the lists.
    SetActive(weaponSelectUI, true);
    // Every image and list is set by comparison, not just the chosen one switched on. Going
    // straight from shotguns to rifles therefore also turns the shotgun parts off.
    Enable(meleeAttackGroupImage, list == List::Shotgun);
    Enable(shotgunImage, list == List::Shotgun);
    Enable(singlePointHighImage, list == List::Handgun);
    Enable(pistolImage, list == List::Handgun);
    Enable(fusilladeImage, list == List::Rifle);
    Enable(rifleImage, list == List::Rifle);
    SetActive(meleeAttackGroupUI, list == List::Shotgun);
    SetActive(singlePointHighUI, list == List::Handgun);
    SetActive(fusilladeUI, list == List::Rifle);
    // The figures may have changed while the lists were closed, so they are rewritten on each
    // opening.
    RefreshStats();
}

void WeaponSelect::SelectMeleeAttackGroup() { Open(List::Shotgun); }
void WeaponSelect::SelectSinglePointHigh() { Open(List::Handgun); }
void WeaponSelect::SelectFusillade() { Open(List::Rifle); }

// True while the upgrade guide is on screen at level 2 and its step is not yet recorded as done.
// Until then neither closing the list nor starting a battle is allowed, so the player can't leave
// the step.
bool WeaponSelect::UpgradeGuideHolds() const {
    return upgradeGuide && upgradeGuide->activeInHierarchy() && LevelManager::Instance && LevelManager::Instance->CurLevel() == 2 &&
           !GameData::playerInfo.guidance.upWeapon;
}

void WeaponSelect::SelectNull() {
    if (UpgradeGuideHolds()) return;
    CloseLists();
    if (SoundManager::Instance) SoundManager::Instance->PlayUIButton();
}

// Closes without asking the guide and without a sound. SelectNull and StartGame both test the
// guide before calling it and play the button sound themselves.
void WeaponSelect::CloseLists() {
    selectType = zp::SelectType::Null;
    IsNULL = true;
    // Only the enclosing panel is switched off. The lists inside keep their own active state,
    // which Open sets anew next time.
    SetActive(weaponSelectUI, false);
    for (const Ref<Image>* image : {&meleeAttackGroupImage, &singlePointHighImage, &fusilladeImage, &rifleImage,
                                    &pistolImage, &shotgunImage}) {
        Enable(*image, false);
    }
}

void WeaponSelect::InitWeaponIDList() {
    auto ids = [](const std::vector<Ref<WeaponImage>>& buttons, std::vector<std::int32_t>& out) {
        // Cleared first, so a repeated call does not double the ids. Unset buttons are skipped.
        out.clear();
        for (const Ref<WeaponImage>& button : buttons) {
            if (button) out.push_back(button->id);
        }
    };
    ids(ShotgunImages, shotgunIDList);
    ids(handgunImages, handgunIDList);
    ids(rifleImages, rifleIDList);
}

std::vector<Ref<WeaponImage>>& WeaponSelect::Buttons(List list) {
    switch (list) {
        case List::Shotgun: return ShotgunImages;
        case List::Handgun: return handgunImages;
        // Rifle leaves the switch and uses the final return, so a reference is returned on every
        // path.
        case List::Rifle: break;
    }
    return rifleImages;
}

void WeaponSelect::Pick(List list, int id) {
    // Taken off the list of new weapons before the handlers run, so anything they draw no longer
    // counts this weapon as new.
    GameData::RemoveNewUnlockWeapom(id);
    for (const Ref<WeaponImage>& button : Buttons(list)) {
        // Switches off the highlight of the other entries in the same list, leaving at most the
        // picked id lit. The other two lists are untouched.
        if (button && button->selectImage) button->selectImage->SetEnabled(button->id == id);
    }
    switch (list) {
        case List::Shotgun:
            AndroidControl::Instance().CallAndroidOnEvent("UMOnEvent", AdData::adIDChangeWeaponCount,
                                                          std::to_string(id));
            selectShotgun.Raise(id);
            // Has to follow the event: OnSelectShotgun writes the slot, and the highlights are
            // read from it.
            UpDataWeaponInfo();
            break;
        case List::Handgun: selectHandgun.Raise(id); break;
        case List::Rifle: rifleHandgun.Raise(id); break;
    }
}

void WeaponSelect::ShowPicked(const Ref<DynamicGetImage>& category, int id) {
    if (category) {
        // A weapon not owned can be viewed too and gets the try look, as does id 0.
        if (id != 0 && GameData::HaveWeapon(id)) {
            category->ShowNormal(id);
        } else {
            category->ShowTryWeapon(id);
        }
    }
    if (weaponInfo) weaponInfo->ShowWeaponInfo(id);
    // Remembered for the upgrade button: LevelUpWeapon upgrades this weapon, the last one picked
    // from any of the three lists.
    selectWeaponID = id;
    SelectWeapon(id);
    // The record is saved before the slot changes: the new choice reaches
    // the save with the next save.
    GameData::TryNotSave();
    GameData::SavePlayerData();
}

void WeaponSelect::OnSelectShotgun(int id) {
    Log::Debug("OnSelectShotgun, {0}", id);
    ShowPicked(shotgunDynamicImage, id);
    // ShowPicked has already saved the player data at this point, so the assignment must stay
    // after it to keep the order described there.
    GameData::playerInfo.selectScatterID = id;
}

void WeaponSelect::OnSelectHandgun(int id) {
    Log::Debug("OnSelectHandgun : {0}", id);
    ShowPicked(handgunDynamicImage, id);
    GameData::playerInfo.selectHandgunID = id;
}

void WeaponSelect::OnSelectRifle(int id) {
    ShowPicked(rifleDynamicImage, id);
    GameData::playerInfo.selectRifeID = id;
}

void WeaponSelect::SelectWeapon(int id) {
    if (upLevelImage) upLevelImage->SetImage(id);
}

void WeaponSelect::ShowWeaponInfo(int id) {
    if (weaponInfo) weaponInfo->ShowWeaponInfo(id);
}

void WeaponSelect::ShowListSelect(List list, int slotId) {
    for (const Ref<WeaponImage>& button : Buttons(list)) {
        if (!button) continue;
        // The two tests are independent: a lent weapon already sitting in its slot gets the try
        // look first and the selection on top. Entries that match neither keep the look they had,
        // so nothing is deselected here.
        if (button->id == GameData::tryWeapon) button->ShowTryWeapon();
        if (button->id == slotId) button->ShowSelect();
        if (button->button) {
            // The handler holds the entry itself, not its present id, so it picks whatever id the
            // entry has when clicked. The connection is stored in the entry.
            WeaponImage* entry = button.Get();
            // Replaces the earlier binding: one per button.
            entry->pick = entry->button->onClick.Connect([this, list, entry] { Pick(list, entry->id); });
        }
    }
}

void WeaponSelect::UpDataWeaponInfo() {
    ShowShotgunSelect();
    ShowHandgunSelect();
    ShowRifleSelect();
}

void WeaponSelect::ShowShotgunSelect() {
    ShowListSelect(List::Shotgun, GameData::playerInfo.selectScatterID);
}
void WeaponSelect::ShowHandgunSelect() {
    ShowListSelect(List::Handgun, GameData::playerInfo.selectHandgunID);
}
void WeaponSelect::ShowRifleSelect() { ShowListSelect(List::Rifle, GameData::playerInfo.selectRifeID); }

bool WeaponSelect::NewShotgunContains() const { return AnyNewIn(shotgunIDList); }
bool WeaponSelect::NewHandgunContains() const { return AnyNewIn(handgunIDList); }
bool WeaponSelect::NewRifleContains() const { return AnyNewIn(rifleIDList); }

// Draws the three category pictures. Without a loan they follow the slots. With one, the lent
// weapon takes the slot of its kind, and the other two show their own weapons without the new
// mark.
void WeaponSelect::InitDynamicButton() {
    PlayerInfo& record = GameData::playerInfo;
    const int lent = GameData::tryWeapon;
    auto normal = [](const Ref<DynamicGetImage>& button, int id) {
        if (button) button->ShowNormal(id);
    };
    if (lent != 0 && !GameData::HaveWeapon(lent)) {
        // A weapon lent for the next battle: its slot holds it until then.
        const WeaponType kind = WeaponManager::SlotKind(WeaponManager::GetWeaponType(lent));
        // Pairs each slot kind with its picture. A lent weapon 9 of kind repel maps to Shoots, so
        // the rifle picture shows 9 with the try look, the other two show their slots, and
        // selectRifeID becomes 9. WeaponManager::InitPlyerWeapon puts the old rifle back at battle
        // start.
        const std::pair<WeaponType, const Ref<DynamicGetImage>*> buttons[] = {
            {WeaponType::MeleeAttackGroup, &shotgunDynamicImage},
            {WeaponType::HighHurt, &handgunDynamicImage},
            {WeaponType::Shoots, &rifleDynamicImage}};
        std::int32_t* slot = WeaponManager::SlotOf(kind);
        // A kind without a slot ends the method before anything is drawn or written. The lookups
        // in the loop need no such test, since each of the three kinds listed has a slot.
        if (!slot) return;
        for (const auto& [type, button] : buttons) {
            if (type == kind) {
                if (*button) (*button)->ShowTryWeapon(lent);
            } else {
                normal(*button, *WeaponManager::SlotOf(type));
            }
        }
        *slot = lent;
        return;
    }
    if (lent != 0) return;  // lent, and unlocked since
    auto draw = [](const Ref<DynamicGetImage>& button, int id, bool isNew) {
        if (!button) return;
        // The empty slot is tested first, so it shows the lock even when its list holds a new
        // weapon.
        if (id == 0) {
            button->ShowLock(0);
        } else if (isNew) {
            button->ShowNewWeapon(id);
        } else {
            button->ShowNormal(id);
        }
    };
    // The new mark speaks for the whole list, not for the picture. With weapon 3 in the slot and 4
    // of the same list just unlocked, the picture of 3 carries the mark.
    draw(shotgunDynamicImage, record.selectScatterID, NewShotgunContains());
    draw(handgunDynamicImage, record.selectHandgunID, NewHandgunContains());
    // The rifle slot is never empty.
    if (rifleDynamicImage) {
        if (NewRifleContains()) {
            rifleDynamicImage->ShowNewWeapon(record.selectRifeID);
        } else {
            rifleDynamicImage->ShowNormal(record.selectRifeID);
        }
    }
}

void WeaponSelect::LevelUpWeapon() {
    // False covers a refusal that opened the video offer as well as a failed save; neither is
    // reported nor celebrated. The lists need no refresh here, because the panel raises upgraded
    // on success.
    if (weaponInfo && weaponInfo->UpWeaponLevel(selectWeaponID, GameData::playerInfo)) {
        AndroidControl::Instance().CallAndroidOnEvent("UMOnEvent", AdData::adIDWeaponUpLevelCount, "Loser");
        PlayWeaponEffect();
    }
    // Drawn after either outcome, so the counter always shows the coins the record holds now.
    ShowCoins();
}

void WeaponSelect::PlayWeaponEffect() {
    for (const Ref<ParticleSystem>& effect : upgradeEffects) {
        if (effect) effect->Play();
    }
    if (upgradeBurst) upgradeBurst->Play();
}

void WeaponSelect::StartGame() {
    if (UpgradeGuideHolds()) return;
    // The weapons picked in an open list are in their slots already; the
    // list shuts as a second tap on its category shuts it, so the battle
    // comes back to the screen as it left it with no list open.
    if (!IsNULL) CloseLists();
    // Must come before the battle starts: it gives the player the chosen weapons and uses up a
    // loan.
    WeaponManager::Instance->InitWeapon();
    UIManager::Instance->StartGame();
    if (SoundManager::Instance) SoundManager::Instance->PlayUIButton();
}

int WeaponSelect::GetUpLevelLevel(int weaponID, int weaponLevel) {
    const WeaponLevelConfig* row = WeaponManager::allWeaponLevelConfig().GetWeaponLevelConfig(weaponID, weaponLevel);
    // Returns -1 for a missing row, so a level whose price is 0 can still be told from one that
    // does not exist.
    return row ? row->consumptionCoins : -1;
}

void WeaponSelect::CheckWeaponTag(int id, WeaponType weaponType) {
    const WeaponConfig* weapon = GameData::allWeaponConfig.GetWeaponConfig(id);
    // An id without a saved row, such as that of an empty slot, leaves the tag as it was.
    if (!weapon) return;
    // Only the existence of the next row matters here; the price comes from the current one. At
    // level 3 with a price of 200 and a row for level 4, 201 coins show the tag and 200 hide it.
    // At the top level next is -1 and the tag stays hidden however many coins there are.
    const int next = GetUpLevelLevel(id, weapon->powerLevel + 1);
    const int cost = GetUpLevelLevel(id, weapon->powerLevel);
    // The same rule as the upgrade: exactly the price is not enough.
    const bool shown = next != -1 && GameData::playerInfo.playerCoins > cost;
    switch (weaponType) {
        case WeaponType::Shoots: Enable(rifleTagImage, shown); break;
        case WeaponType::HighHurt: Enable(pistolTagImage, shown); break;
        case WeaponType::MeleeAttackGroup: Enable(shotgunTagImage, shown); break;
        default: break;
    }
}

// Resets each entry of one list to the unselected look, which ShowListSelect does not do. The two
// methods below do the same for their lists.
void WeaponSelect::UnSelectedShotgun() {
    for (const Ref<WeaponImage>& button : ShotgunImages) {
        if (button) button->ShowUnselectd();
    }
}

void WeaponSelect::UnSelectedHandgun() {
    for (const Ref<WeaponImage>& button : handgunImages) {
        if (button) button->ShowUnselectd();
    }
}

void WeaponSelect::UnSelectedRifle() {
    for (const Ref<WeaponImage>& button : rifleImages) {
        if (button) button->ShowUnselectd();
    }
}

void WeaponSelect::RefreshStats() {
    // Covers all three lists, open or not, so a list opened later doesn't show figures from before
    // an upgrade.
    for (List list : {List::Shotgun, List::Handgun, List::Rifle}) {
        for (const Ref<WeaponImage>& button : Buttons(list)) {
            if (button) button->ShowStats();
        }
    }
    // Needed for the event path: upgraded is raised after the price has been taken, so the counter
    // must follow too.
    ShowCoins();
}

}  // namespace zp
