/*
 * Assembles the weapon screen, the two weapon offers and the offline reward from pictures, labels
 * and buttons at fixed positions, and stores each piece in the controller component that will
 * drive it. Most pieces that depend on the player's state start empty or switched off. Order
 * matters in two ways: later siblings lie over earlier ones, and some builders read what others
 * left behind. The offers look for the result dialogs already held by the UI manager, and the
 * offline dialog needs the action that the offline button's builder returned.
 */
#include "scene/WeaponScreenBuilder.h"

#include <string>

#include "data/GameData.h"
#include "data/ResourceManager.h"
#include "economy/CoinText.h"
#include "economy/OffAction.h"
#include "economy/OfflineDialog.h"
#include "economy/OfflineReward.h"
#include "flow/LoserDialog.h"
#include "flow/UIManager.h"
#include "flow/WinDialog.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "player/UIButtons.h"
#include "scene/Captions.h"
#include "scene/UiKit.h"
#include "shop/DynamicGetImage.h"
#include "shop/TryOutDialog.h"
#include "shop/UnlockGun.h"
#include "shop/WeaponImage.h"
#include "shop/WeaponImageLockManager.h"
#include "shop/WeaponInfo.h"
#include "shop/WeaponNames.h"
#include "presentation/UpgradeBurst.h"
#include "shop/WeaponSelect.h"
#include "waves/MonsterManager.h"

namespace zp {
namespace {

constexpr Vector2 kScreen{1920.0f, 1080.0f};
// List steps its cells by 350 across and 205 down, so this size leaves gaps of 20 and 15. A larger
// entry needs larger steps there.
constexpr Vector2 kEntry{330.0f, 190.0f};
constexpr Color kEntryColor{0.16f, 0.19f, 0.24f, 0.95f};
constexpr Color kBarBack{0.05f, 0.06f, 0.08f, 0.9f};
constexpr Color kBlue{0.25f, 0.6f, 0.95f, 1.0f};

// The lists in the order the screen shows them: rifles (the knock-back gun
// is a long gun and sits with them), handguns, shotguns.
const int kRifles[] = {1007, 1008, 1009, 1010, 1011, 1012, 1020, 2001};
const int kHandguns[] = {1014, 1015, 1016, 1017, 1018};
// The array order is the cell order, not the id order: 1005 stands second and so takes the middle
// of the top row.
const int kShotguns[] = {1001, 1005, 1002, 1003, 1004, 1006};

// Stops the image from catching the pointer, so that a press on a picture reaches the button under
// it. It returns the same image, which lets it wrap a creation call.
Image* Quiet(Image* image) {
    image->raycastTarget = false;
    return image;
}

// The new mark (a star) and the try mark (a video screen): one picture each,
// so that switching the image off hides the whole mark.
Image* Mark(GameObject* parent, const std::string& name, Vector2 centre, bool isNew) {
    Image* mark = Quiet(ui::Picture(parent, name, centre, {38, 38}, isNew ? "star" : "video",
                                    isNew ? Color{1.0f, 0.82f, 0.2f, 1} : Color{0.8f, 0.55f, 1.0f, 1}));
    mark->SetEnabled(false);
    return mark;
}

// A figure bar with its short caption on the left.
Slider* Figure(GameObject* parent, const std::string& name, const char* caption, const char* cnCaption, float y,
              Color fill) {
    Text* label = ui::Label(parent, name + "Label", {150, y}, {90, 20}, caption, 16, Color{0.75f, 0.78f, 0.84f, 1});
    Translate(label, cnCaption);
    label->alignment = TextAnchor::MiddleRight;
    // With positions as centres, the bar runs from 200 to 324 across, just right of the caption
    // that ends at 195 and still inside the 330 wide entry.
    return ui::Bar(parent, name, {262, y}, {124, 12}, kBarBack, fill);
}

// Makes one cell of a list as a button with everything else as its children. The id also forms the
// names: 1007 gives the object weapon1007 and the picture 1007_UI.
WeaponImage* Entry(GameObject* list, int id, Vector2 centre) {
    Button* button = ui::MakeButton(list, "weapon" + std::to_string(id), centre, kEntry, "", kEntryColor, "frame");
    GameObject* root = button->gameObject();
    auto* entry = root->AddComponent<WeaponImage>();
    entry->id = id;
    entry->button = button;
    entry->background = button->targetGraphic;
    // Both states use the same sprite, so swapping them does not change the frame. The separate
    // selectImage overlay, off at first, can mark the pick.
    entry->select = Sprite{"frame"};
    entry->unselected = Sprite{"frame"};
    // The same graphic as background, so a change made through one field shows through the other.
    entry->weaponEffect = button->targetGraphic;
    entry->selectImage = Quiet(ui::Picture(root, "selectImage", kEntry / 2, kEntry, "level_current", ui::kAccent));
    entry->selectImage->SetEnabled(false);
    // The row may be null for an id without configuration, and the name is then left blank. The
    // lookup happens once, here, so the configuration has to be loaded before the screen is built.
    const WeaponConfig* row = ResourceManager::GetAllWeaponConfig().GetWeaponConfig(id);
    Text* name = ui::Label(root, "name", {165, 172}, {300, 30}, row ? row->name : "", 22, Color{0.8f, 0.84f, 0.9f, 1});
    if (const std::string_view cnName = ChineseWeaponName(id); !cnName.empty()) Translate(name, std::string(cnName));
    entry->weaponImage = Quiet(ui::Picture(root, "weaponImage", {165, 118}, {220, 88}, std::to_string(id) + "_UI",
                                           Color::White()));
    entry->levelText = ui::Label(root, "levelText", {60, 56}, {110, 32}, "", 28, ui::kAccent);
    entry->coinIcon = Quiet(ui::Picture(root, "coin", {28, 22}, {26, 26}, "coin", Color::White()));
    entry->priceText = ui::Label(root, "priceText", {80, 22}, {90, 28}, "", 24);
    entry->priceText->alignment = TextAnchor::MiddleLeft;
    // The rows stand 20 apart, at 62, 42 and 22, which is exactly the height of a caption: a
    // taller caption would overlap its neighbour.
    entry->attackBar = Figure(root, "attackBar", "DMG", "伤害", 62, ui::kRed);
    entry->rateBar = Figure(root, "rateBar", "RATE", "射速", 42, ui::kAccent);
    entry->energyBar = Figure(root, "energyBar", "ENERGY", "能量", 22, kBlue);
    entry->newImage = Mark(root, "newImage", {24, 170}, true);
    entry->tryImage = Mark(root, "tryImage", {24, 130}, false);
    // The lock overlay: dimmed, with the level that unlocks the weapon above
    // the figure bars, which stay readable through it.
    Image* lock = Quiet(ui::Picture(root, "lockImage", kEntry / 2, kEntry, "dim", Color{0, 0, 0, 0.55f}));
    Quiet(ui::Picture(lock->gameObject(), "lock", {165, 132}, {48, 48}, "lock", Color::White()));
    entry->text = ui::Label(lock->gameObject(), "text", {165, 89}, {300, 32}, "", 28, ui::kAccent);
    // Holds the overlay's object and not just its image, so that switching it off hides the lock
    // picture and the text below it too. The small weaponLock in the corner is a child of the
    // entry and is switched separately.
    entry->lockImage = lock->gameObject();
    lock->gameObject()->SetActive(false);
    entry->weaponLock = Quiet(ui::Picture(root, "weaponLock", {306, 172}, {30, 30}, "lock", Color::White()));
    entry->weaponLock->SetEnabled(false);
    return entry;
}

// Lays the ids out three to a row, left to right and then down. N comes from the array, so adding
// an id needs no count changed. Integer division gives the row: the eighth rifle has i = 7, so
// column 1 and row 2, which puts it at x = 550, y = 110. Its lower edge is then at 15; a fourth
// row would be centred at -95, below the panel, so nine entries are the most that fit.
template <std::size_t N>
GameObject* List(GameObject* panel, const char* name, const int (&ids)[N], std::vector<Ref<WeaponImage>>& out,
                 WeaponImageLockManager& locks) {
    GameObject* list = ui::Group(panel, name);
    for (std::size_t i = 0; i < N; ++i) {
        const float x = 200.0f + static_cast<float>(i % 3) * 350.0f;
        const float y = 520.0f - static_cast<float>(i / 3) * 205.0f;
        WeaponImage* entry = Entry(list, ids[i], {x, y});
        out.push_back(entry);
        // Each entry is also entered with the lock manager, which ends up with the 19 entries of
        // the three lists, while out receives only its own category.
        locks.weaponImages.push_back(entry);
    }
    list->SetActive(false);
    return list;
}

// The picture on a category button, with its lock and marks, and the tag of
// an affordable upgrade.
DynamicGetImage* CategoryPicture(Button& button, Ref<Image>& tag) {
    GameObject* face = button.gameObject();
    auto* picture = face->AddComponent<DynamicGetImage>();
    picture->button = &button;
    // A starting picture only, the same for all three categories; picture->image is the field
    // through which it can be replaced.
    picture->image = Quiet(ui::Picture(face, "weapon", {150, 56}, {200, 80}, "1007_UI", Color::White()));
    GameObject* lock = Quiet(ui::Picture(face, "lock", {150, 56}, {52, 52}, "lock", Color{1, 1, 1, 0.8f}))->gameObject();
    lock->SetActive(false);
    picture->lockImage = lock;
    picture->newImage = Mark(face, "newImage", {24, 106}, true);
    picture->tryImage = Mark(face, "tryImage", {24, 62}, false);
    // The tag goes back through the reference and not into the picture component, because the
    // screen's controller keeps the three tags itself.
    tag = Quiet(ui::Picture(face, "upgradeTag", {282, 22}, {36, 36}, "icon_plus", ui::kGreen));
    tag->SetEnabled(false);
    return picture;
}

// Stars that fly out of the upgraded weapon's picture.
UpgradeBurst* UpgradeSparks(GameObject* panel) {
    // An invisible anchor at the same centre as the upgrade picture. The sparks sit at {5, 5}, the
    // middle of its 10 by 10 square, so they start from the picture's centre.
    GameObject* middle = Quiet(ui::Picture(panel, "upgradeBurst", {350, 410}, {10, 10}, "dot", Color::Clear()))->gameObject();
    auto* burst = middle->AddComponent<UpgradeBurst>();
    burst->radius = 260.0f;
    for (int i = 0; i < 12; ++i) {
        // Sparks 0, 3, 6 and 9 are green and the other eight gold.
        const Color gold = i % 3 == 0 ? ui::kGreen : Color{1.0f, 0.82f, 0.2f, 1};
        Image* spark = Quiet(ui::Picture(middle, "spark" + std::to_string(i), {5, 5}, {40, 40}, "star", gold));
        spark->gameObject()->SetActive(false);
        burst->sparks.push_back(spark);
    }
    return burst;
}

// Fills two controllers at once: the texts, arrows and offer go to the WeaponInfo it returns,
// while the picture, the burst and the two action buttons are also set on the screen. Leaving out
// the second set would leave those screen fields unset.
WeaponInfo* UpgradePanel(GameObject* panel, WeaponSelect& screen) {
    GameObject* root = ui::Picture(panel, "WeaponInfo", {1460, 320}, {700, 620}, "panel", kEntryColor)->gameObject();
    auto* info = root->AddComponent<WeaponInfo>();
    info->weaponName = ui::Label(root, "weaponName", {350, 580}, {640, 60}, "", 52);
    info->weaponLevel = ui::Label(root, "weaponLevel", {350, 525}, {300, 44}, "", 40, ui::kAccent);
    auto* picture = root->AddComponent<DynamicGetImage>();
    picture->image = Quiet(ui::Picture(root, "upLevelImage", {350, 410}, {450, 180}, "1007_UI", Color::White()));
    screen.upLevelImage = picture;
    // Two rows: now, an arrow, after the upgrade.
    auto row = [&](const char* caption, const char* cnCaption, float y, Ref<Text>& now, Ref<Text>& next,
                   Ref<Image>& arrow) {
        // The English caption also names the row's objects, as in DAMAGENow, so rewording it
        // renames them. The three references are bound to the info's own fields and filled here,
        // with both figures blank.
        Translate(ui::Label(root, std::string(caption) + "Label", {140, y}, {220, 44}, caption, 34,
                            Color{0.75f, 0.78f, 0.84f, 1}),
                  cnCaption);
        now = ui::Label(root, std::string(caption) + "Now", {330, y}, {140, 44}, "", 38);
        arrow = Quiet(ui::Picture(root, std::string(caption) + "Arrow", {430, y}, {40, 32}, "arrow", ui::kGreen));
        next = ui::Label(root, std::string(caption) + "Next", {540, y}, {140, 44}, "", 38, ui::kGreen);
    };
    row("DAMAGE", "伤害", 280, info->curAttack, info->nextAttack, info->attackImage);
    row("ENERGY", "能量", 220, info->curEnergy, info->nextEnergy, info->energyImage);
    info->coinImage = Quiet(ui::Picture(root, "coinImage", {270, 150}, {48, 48}, "coin", Color::White()));
    GameObject* price = root->CreateChild("consumptionCoins");
    auto* priceRect = price->AddComponent<RectTransform>();
    // This object is put together by hand because it carries a CoinText. Anchoring both corners at
    // the lower left makes the position below count from the panel's corner.
    priceRect->anchorMin = priceRect->anchorMax = {0.0f, 0.0f};
    priceRect->anchoredPosition = {400, 150};
    priceRect->sizeDelta = {200, 50};
    auto* priceText = price->AddComponent<CoinText>();
    priceText->fontSize = 44;
    priceText->color = ui::kAccent;
    priceText->alignment = TextAnchor::MiddleLeft;
    info->coinText = priceText;
    // Both fields point at one component, so hiding or writing through either affects the same
    // price.
    info->consumptionCoins = priceText;
    Button* upgrade = ui::MakeButton(root, "weaponUpLevel", {350, 60}, {380, 100}, "UPGRADE", Color::White());
    // The caption is looked up by the child name Text, so MakeButton has to keep that name for
    // this line to work.
    if (Text* caption = upgrade->gameObject()->Find("Text")->GetComponent<Text>()) caption->color = Color{0.1f, 0.35f, 0.12f, 1};
    TranslateButton(upgrade, "升级");
    info->upLevelButton = upgrade;
    screen.upgradeBurst = UpgradeSparks(root);
    screen.weaponUpLevel = upgrade;

    // The offer to upgrade by video, over the panel.
    GameObject* offer = ui::Picture(root, "watchVideoDialog", {350, 310}, {660, 420}, "dialog", ui::kPanel)->gameObject();
    Translate(ui::Label(offer, "Title", {330, 360}, {620, 56}, "Not enough coins", 46, ui::kAccent), "金币不足");
    Translate(ui::Label(offer, "Hint", {330, 270}, {620, 90}, "Watch a video: up to 5 upgrades", 36), "看视频：最多升5级");
    info->watchVideo = ui::MakeButton(offer, "watchVideo", {330, 130}, {360, 100}, "VIDEO", ui::kAccent);
    TranslateButton(info->watchVideo.Get(), "看视频");
    screen.watchVideo = info->watchVideo;
    info->closeWatchVideo = ui::MakeButton(offer, "closeWatchVideo", {610, 390}, {70, 70}, "", ui::kGrey, "icon_close");
    offer->SetActive(false);
    info->watchVideoDialog = offer;
    return info;
}

}  // namespace

WeaponSelect* BuildWeaponScreen(GameObject* root, UIButtons& categories) {
    // Added first, so the buttons' locks are drawn before the screen marks its picks.
    auto* locks = root->AddComponent<WeaponImageLockManager>();
    auto* screen = root->AddComponent<WeaponSelect>();
    screen->lockManager = locks;

    Image* panel = ui::Picture(root, "weaponSelectUI", {960, 600}, {1840, 640}, "panel", ui::kPanel);
    GameObject* lists = panel->gameObject();
    screen->weaponSelectUI = lists;
    // The panel and each list inside it start inactive, so showing a list takes two steps: the
    // panel switched on, and one of the three lists.
    screen->fusilladeUI = List(lists, "fusilladeUI", kRifles, screen->rifleImages, *locks);
    screen->singlePointHighUI = List(lists, "singlePointHighUI", kHandguns, screen->handgunImages, *locks);
    screen->meleeAttackGroupUI = List(lists, "meleeAttackGroupUI", kShotguns, screen->ShotgunImages, *locks);
    screen->weaponInfo = UpgradePanel(lists, *screen);
    lists->SetActive(false);

    // The category buttons show their slot's weapon; the open one is lit.
    auto light = [](Button* button, const char* name) {
        // The same size as the 300 by 130 area it is centred on, so the ring frames the whole
        // button.
        Image* ring = Quiet(ui::Picture(button->gameObject(), name, {150, 65}, {300, 130}, "level_current", ui::kAccent));
        ring->SetEnabled(false);
        return ring;
    };
    // The three buttons belong to categories and are only decorated here, so they must be set
    // before this builder runs: each is dereferenced without a test.
    screen->rifleDynamicImage = CategoryPicture(*categories.fusillade, screen->rifleTagImage);
    screen->handgunDynamicImage = CategoryPicture(*categories.singlePointHigh, screen->pistolTagImage);
    screen->shotgunDynamicImage = CategoryPicture(*categories.meleeAttackGroup, screen->shotgunTagImage);
    screen->fusilladeImage = light(categories.fusillade.Get(), "open");
    screen->singlePointHighImage = light(categories.singlePointHigh.Get(), "open");
    screen->meleeAttackGroupImage = light(categories.meleeAttackGroup.Get(), "open");
    screen->rifleImage = Quiet(ui::Picture(categories.fusillade->gameObject(), "openBar", {150, 4}, {260, 8}, "bar", ui::kAccent));
    screen->pistolImage =
        Quiet(ui::Picture(categories.singlePointHigh->gameObject(), "openBar", {150, 4}, {260, 8}, "bar", ui::kAccent));
    screen->shotgunImage =
        Quiet(ui::Picture(categories.meleeAttackGroup->gameObject(), "openBar", {150, 4}, {260, 8}, "bar", ui::kAccent));
    // Walks over pointers so that the screen's own references are used and not copies of them.
    for (const Ref<Image>* image : {&screen->rifleImage, &screen->pistolImage, &screen->shotgunImage}) (*image)->SetEnabled(false);
    return screen;
}

void BuildWeaponOffers(GameObject* hub, UIManager& ui, MonsterManager& monsterManager) {
    // Takes the common base WeaponOfferDialog, so one layout serves both offers and only the pitch
    // and the video button's words differ.
    auto build = [&](WeaponOfferDialog* dialog, GameObject* root, const char* pitch, const char* cnPitch, const char* video,
                     const char* cnVideo) {
        // Finds the panel by the name dialogRoot gave it; the two must agree, and dialogRoot has
        // to run first.
        GameObject* panel = root->Find("Panel");
        Translate(ui::Label(panel, "pitch", {500, 500}, {900, 50}, pitch, 34, Color{0.8f, 0.84f, 0.9f, 1}), cnPitch);
        dialog->weaponName = ui::Label(panel, "weaponName", {500, 440}, {900, 60}, "", 52);
        auto* picture = root->AddComponent<DynamicGetImage>();
        picture->image = Quiet(ui::Picture(panel, "weapon", {500, 320}, {450, 180}, "1007_z", Color::White()));
        dialog->dynamic = picture;
        Translate(ui::Label(panel, "attackLabel", {250, 200}, {220, 44}, "DAMAGE", 34, Color{0.75f, 0.78f, 0.84f, 1}), "伤害");
        dialog->attack = ui::Label(panel, "attack", {400, 200}, {120, 44}, "", 40, ui::kAccent);
        Translate(ui::Label(panel, "energyLabel", {600, 200}, {220, 44}, "ENERGY", 34, Color{0.75f, 0.78f, 0.84f, 1}), "能量");
        dialog->energy = ui::Label(panel, "energy", {750, 200}, {120, 44}, "", 40, ui::kAccent);
        dialog->closeButton = ui::MakeButton(panel, "closeButton", {250, 80}, {340, 110}, "NO THANKS", ui::kGrey);
        TranslateButton(dialog->closeButton.Get(), "不用了");
        dialog->tryButton = ui::MakeButton(panel, "tryButton", {750, 80}, {340, 110}, video, ui::kAccent);
        TranslateButton(dialog->tryButton.Get(), cnVideo);
        dialog->effect = ui::Group(root, "effect");
        dialog->effect->SetActive(false);
        dialog->monsterManager = &monsterManager;
    };
    auto dialogRoot = [&](const char* name, const char* title) {
        GameObject* root = ui::Group(hub, name);
        // The dimming comes before the panel so that it lies behind it. Both are centred at {960,
        // 540}, the middle of the screen.
        ui::Picture(root, "Dim", kScreen / 2, kScreen, "dim", ui::kDim);
        Image* panel = ui::Picture(root, "Panel", kScreen / 2, {1000, 640}, "panel", ui::kPanel);
        ui::Label(panel->gameObject(), "Title", {500, 580}, {900, 90}, title, 60, ui::kAccent);
        root->SetActive(false);
        return root;
    };
    GameObject* tryRoot = dialogRoot("TryOutDialog", "TRY A WEAPON");
    auto* tryOut = tryRoot->AddComponent<TryOutDialog>();
    build(tryOut, tryRoot, "Watch a video to fight one battle with it", "看视频，用它打一关", "TRY IT", "试用");
    GameObject* unlockRoot = dialogRoot("UnlockGun", "NEW WEAPON");
    auto* unlock = unlockRoot->AddComponent<UnlockGun>();
    build(unlock, unlockRoot, "Watch a video and keep it", "看视频，永久拥有", "UNLOCK", "解锁");
    ui.tryOutDialog = tryRoot;
    ui.unLockGun = unlockRoot;
    // The result dialogs must already be set on the UI manager. If one is missing, or lacks its
    // component, its wiring is skipped without any message and the offers are still built.
    if (ui.winDialog) {
        if (auto* win = ui.winDialog->GetComponent<WinDialog>()) {
            win->tryOutDialog = tryOut;
            win->unlockGun = unlock;
        }
    }
    if (ui.loserDialog) {
        if (auto* loser = ui.loserDialog->GetComponent<LoserDialog>()) {
            loser->tryOutDialog = tryOut;
            loser->unlockGun = unlock;
        }
    }
}

OffAction* BuildOfflineReward(GameObject* startPanel) {
    // The reward's bookkeeping first: the button reads what it found.
    auto* reward = ui::Group(startPanel, "OfflineReward")->AddComponent<OfflineReward>();
    Button* button = ui::MakeButton(startPanel, "OffAction", {150, 620}, {190, 190}, "", ui::kPanel, "circle");
    GameObject* face = button->gameObject();
    auto* action = face->AddComponent<OffAction>();
    action->button = button;
    action->offlineReward = reward;
    Quiet(ui::Picture(face, "coin", {95, 110}, {90, 90}, "coin", Color::White()));
    Image* ring = Quiet(ui::Picture(face, "circle", {95, 95}, {180, 180}, "ring", ui::kAccent));
    ring->fillMethod = Image::FillMethod::Radial360;
    // An empty radial fill, so the ring shows nothing until the amount is raised.
    ring->fillAmount(0);
    action->circle = ring;
    // A half-transparent shadow, two units right of and below the figure made next, and created
    // first so that it lies underneath. Both start at 0 and have to be given the same text to stay
    // matched.
    action->selfTextProjection = ui::Label(face, "selfTextProjection", {97, 43}, {180, 44}, "0", 38, Color{0, 0, 0, 0.6f});
    action->selfText = ui::Label(face, "selfText", {95, 45}, {180, 44}, "0", 38, ui::kAccent);
    Translate(ui::Label(startPanel, "OffActionCaption", {150, 500}, {260, 40}, "OFFLINE", 30), "离线奖励");
    GameObject* hint = Quiet(ui::Picture(face, "coinEffect", {95, 95}, {200, 200}, "level_current", ui::kAccent))->gameObject();
    hint->SetActive(false);
    action->coinEffect = hint;
    GameObject* direct = ui::Group(face, "uintCoin");
    direct->SetActive(false);
    action->uintCoin = direct;
    return action;
}

void BuildOfflineDialog(GameObject* startPanel, OffAction& action) {
    // The collect dialog: the component's object stays, its children are the dialog.
    GameObject* dialogObject = ui::Group(startPanel, "OfflineDialog");
    auto* dialog = dialogObject->AddComponent<OfflineDialog>();
    ui::Picture(dialogObject, "Dim", kScreen / 2, kScreen, "dim", ui::kDim);
    Image* panel = ui::Picture(dialogObject, "Panel", kScreen / 2, {1000, 600}, "panel", ui::kPanel);
    GameObject* box = panel->gameObject();
    Translate(ui::Label(box, "Title", {500, 530}, {900, 80}, "WHILE YOU WERE AWAY", 56, ui::kAccent), "离线收益");
    Quiet(ui::Picture(box, "coin", {500, 400}, {120, 120}, "coin", Color::White()));
    dialog->receiveText = ui::Label(box, "receiveText", {250, 250}, {300, 60}, "0", 52);
    dialog->tripleText = ui::Label(box, "tripleText", {750, 250}, {300, 60}, "0", 52, ui::kAccent);
    dialog->receive = ui::MakeButton(box, "receive", {250, 110}, {340, 110}, "COLLECT", ui::kGreen);
    TranslateButton(dialog->receive.Get(), "领取");
    dialog->triple = ui::MakeButton(box, "triple", {750, 110}, {340, 110}, "x3 VIDEO", ui::kAccent);
    TranslateButton(dialog->triple.Get(), "看视频 ×3");
    dialog->haploidCoinContent = ui::Group(dialogObject, "haploidCoinContent");
    dialog->doubleCoinContent = ui::Group(dialogObject, "doubleCoinContent");
    // The coins of the two ways, shown as the dialog pays.
    for (int i = 0; i < 3; ++i) {
        // The coins stand at 870, 960 and 1050, centred on the screen. Both sets use the same
        // places, so showing the two at once would lay one over the other.
        const float x = 870.0f + 90.0f * static_cast<float>(i);
        Quiet(ui::Picture(dialog->haploidCoinContent.Get(), "coin" + std::to_string(i), {x, 560}, {70, 70}, "coin",
                          Color::White()))->gameObject()->SetActive(false);
        Quiet(ui::Picture(dialog->doubleCoinContent.Get(), "coin" + std::to_string(i), {x, 560}, {70, 70}, "coin",
                          Color::White()))->gameObject()->SetActive(false);
    }
    dialog->offAction = &action;
    // Taken from the action as it is now, so the reward must already be set on it, as
    // BuildOfflineReward does.
    dialog->offlineReward = action.offlineReward;
    action.offlineDialog = dialog;
    // Has to stay last: a child added after this loop would be visible from the start. The coins
    // are also inactive in themselves, so switching their group on does not yet show them.
    for (std::size_t i = 0; i < dialogObject->childCount(); ++i) dialogObject->GetChild(i)->SetActive(false);
}

}  // namespace zp
