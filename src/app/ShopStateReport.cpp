/*
 * Writes the weapon shop and the offline reward into the state report as JSON. AddShopState starts
 * from the saved record and the static shop screen and dialogs, and passes each widget to a small
 * helper that turns it into a JSON value. AddOfflineState looks its three components up in the
 * scene instead. A missing object is not an error: depending on the place it reads as false, zero,
 * an empty string or null, or its key is left out, so a reader must allow for all of these.
 */
#include "app/ShopStateReport.h"

#include <cmath>

#include "app/HeldLookup.h"
#include "data/GameData.h"
#include "economy/OffAction.h"
#include "economy/OfflineDialog.h"
#include "economy/OfflineReward.h"
#include "flow/UIManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "shop/DynamicGetImage.h"
#include "shop/TryOutDialog.h"
#include "shop/UnlockGun.h"
#include "shop/WeaponImage.h"
#include "shop/WeaponInfo.h"
#include "shop/WeaponSelect.h"

namespace zp {
namespace {

// Both the component and its object count: an enabled image under a hidden parent reads as off,
// and so does a missing one.
bool On(const Ref<Image>& image) { return image && image->enabled() && image->gameObject()->activeInHierarchy(); }
bool Active(const Ref<GameObject>& object) { return object && object->activeInHierarchy(); }
// Looks at the component's own switch but not at the hierarchy, so an enabled label inside a
// closed panel still reports its text. A missing or disabled label gives null, which keeps it
// apart from a label that is shown but empty.
OrderedJson TextOf(const Ref<Text>& text) {
    return text && text->enabled() ? OrderedJson(text->text) : OrderedJson(nullptr);
}
// Keeps three decimals, so 0.12345 becomes 123.45, then 123, then 0.123. The value is widened to
// double first; rounding in float would bring stray digits into the printed number.
double Rounded(float v) { return std::round(static_cast<double>(v) * 1000.0) / 1000.0; }

// The switch has no default, so the compiler can warn when a new SelectType is not handled. Null
// and any value outside the enum end at "none".
const char* ListName(SelectType type) {
    switch (type) {
        case SelectType::MeleeAttackGroup: return "shotguns";
        case SelectType::SinglePointHigh: return "handguns";
        case SelectType::Fusillade: return "rifles";
        case SelectType::Null: break;
    }
    return "none";
}

// Level and price fall back to an empty string where the label is missing, while the lock's
// caption falls back to null.
OrderedJson Entry(const WeaponImage& entry) {
    OrderedJson e = OrderedJson::object();
    e["id"] = entry.id;
    e["level"] = entry.levelText ? entry.levelText->text : "";
    e["locked"] = Active(entry.lockImage);
    // The caption counts only while the lock is visible; text left on an unlocked entry is
    // reported as null.
    e["lockText"] = Active(entry.lockImage) && entry.text ? OrderedJson(entry.text->text) : OrderedJson(nullptr);
    e["new"] = On(entry.newImage);
    e["try"] = On(entry.tryImage);
    e["selected"] = On(entry.selectImage);
    e["price"] = entry.priceText ? entry.priceText->text : "";
    e["interactable"] = entry.button && entry.button->interactable;
    e["bars"] = {{"attack", entry.attackBar ? Rounded(entry.attackBar->value()) : 0.0},
                 {"rate", entry.rateBar ? Rounded(entry.rateBar->value()) : 0.0},
                 {"energy", entry.energyBar ? Rounded(entry.energyBar->value()) : 0.0}};
    return e;
}

// The id is 0 while the picture is hidden, even if shownID still holds the weapon shown before.
// The tag comes in separately because it belongs to the screen and not to the picture object.
OrderedJson Category(const Ref<DynamicGetImage>& picture, const Ref<Image>& tag) {
    if (!picture) return nullptr;
    return {{"id", picture->image && picture->image->enabled() ? picture->shownID : 0},
            {"lock", Active(picture->lockImage)},
            {"new", On(picture->newImage)},
            {"try", On(picture->tryImage)},
            {"upgradeTag", On(tag)}};
}

OrderedJson Panel(const WeaponInfo& info) {
    OrderedJson p = OrderedJson::object();
    p["id"] = info.shownID;
    p["name"] = TextOf(info.weaponName);
    p["level"] = TextOf(info.weaponLevel);
    // Attack and energy are pairs: the current value first, then the one for the next level.
    p["attack"] = {TextOf(info.curAttack), TextOf(info.nextAttack)};
    p["energy"] = {TextOf(info.curEnergy), TextOf(info.nextEnergy)};
    p["price"] = TextOf(info.consumptionCoins);
    p["upgradable"] = info.upLevelButton && info.upLevelButton->interactable;
    p["videoOffer"] = Active(info.watchVideoDialog);
    return p;
}

// With no root the dialog pointer is null too, and the test for it comes first, so root is not
// dereferenced when it is missing. A closed dialog gives null rather than the weapon it last
// offered.
OrderedJson Offer(const Ref<GameObject>& root) {
    const WeaponOfferDialog* dialog = root ? root->GetComponent<WeaponOfferDialog>() : nullptr;
    if (!dialog || !root->activeInHierarchy()) return nullptr;
    return {{"id", dialog->id}, {"name", TextOf(dialog->weaponName)}, {"attack", TextOf(dialog->attack)},
            {"energy", TextOf(dialog->energy)}};
}

}  // namespace

void AddShopState(Scene&, OrderedJson& state) {
    const PlayerInfo& record = GameData::playerInfo;
    // The slots come from static data and are written even when no shop screen exists;
    // "weaponShop" and "offers" need their instances.
    state["slots"] = {{"rifle", record.selectRifeID},
                      {"handgun", record.selectHandgunID},
                      {"shotgun", record.selectScatterID},
                      {"tryWeapon", GameData::tryWeapon},
                      {"lastWeaponID", GameData::lastWeaponID},
                      {"unlocked", GameData::unLockWeaponIDs},
                      {"new", GameData::newUnLockList}};
    if (const WeaponSelect* screen = WeaponSelect::Instance) {
        OrderedJson shop = OrderedJson::object();
        const std::pair<const char*, const Ref<GameObject>*> lists[] = {
            {"rifles", &screen->fusilladeUI}, {"handguns", &screen->singlePointHighUI},
            {"shotguns", &screen->meleeAttackGroupUI}};
        const char* shown = "none";
        // The last active list wins, so if rifles and shotguns were both active, "open" would read
        // "shotguns". The choice of entries below tests the lists in the same order; keep the two
        // in step, or the name and the entries could disagree.
        for (const auto& [name, list] : lists) {
            if (Active(*list)) shown = name;
        }
        shop["open"] = shown;
        // This is the screen's own selection field, reported beside "open", which is worked out
        // from what is visible.
        shop["selectType"] = ListName(screen->selectType);
        shop["selectWeaponID"] = screen->selectWeaponID;
        const std::vector<Ref<WeaponImage>>* entries = nullptr;
        if (Active(screen->fusilladeUI)) entries = &screen->rifleImages;
        if (Active(screen->singlePointHighUI)) entries = &screen->handgunImages;
        if (Active(screen->meleeAttackGroupUI)) entries = &screen->ShotgunImages;
        OrderedJson list = OrderedJson::array();
        // With no list open, entries stays null and the report holds an empty array. Null entries
        // are skipped, so a position in the array need not match the position in the screen's
        // list.
        if (entries) {
            for (const Ref<WeaponImage>& entry : *entries) {
                if (entry) list.push_back(Entry(*entry));
            }
        }
        shop["entries"] = std::move(list);
        if (screen->weaponInfo) shop["panel"] = Panel(*screen->weaponInfo);
        shop["categories"] = {{"rifle", Category(screen->rifleDynamicImage, screen->rifleTagImage)},
                              {"handgun", Category(screen->handgunDynamicImage, screen->pistolTagImage)},
                              {"shotgun", Category(screen->shotgunDynamicImage, screen->shotgunTagImage)}};
        shop["coins"] = TextOf(screen->text);
        state["weaponShop"] = std::move(shop);
    }
    if (UIManager* ui = UIManager::Instance) {
        state["offers"] = {{"tryOut", Offer(ui->tryOutDialog)}, {"unlock", Offer(ui->unLockGun)}};
    }
}

void AddOfflineState(Scene& scene, OrderedJson& state) {
    OrderedJson offline = OrderedJson::object();
    offline["saved"] = OfflineReward::OfflineCoins();
    if (const OfflineReward* reward = FindHeld<OfflineReward>(scene)) {
        // Null means that the reward component exists but is not active; a missing key means that
        // none was found. Zero is thus left to mean an active reward without coins.
        offline["pending"] = reward->IsActiveAndEnabled() ? OrderedJson(reward->offlineCoins) : OrderedJson(nullptr);
    }
    if (const OffAction* button = FindHeld<OffAction>(scene)) {
        offline["shown"] = button->selfText ? button->selfText->text : "";
        offline["allOfflineReward"] = button->allOfflineReward;
        offline["rate"] = button->offlineRewardCoins;
        // The fill is rounded like the weapon bars, and a button without a ring reads 0.
        offline["ring"] = button->circle ? Rounded(button->circle->fillAmount()) : 0.0;
        offline["hint"] = Active(button->coinEffect);
    }
    if (const OfflineDialog* dialog = FindHeld<OfflineDialog>(scene)) {
        offline["dialog"] = dialog->Shown();
        offline["receive"] = TextOf(dialog->receiveText);
        offline["triple"] = TextOf(dialog->tripleText);
    }
    state["offline"] = std::move(offline);
}

}  // namespace zp
