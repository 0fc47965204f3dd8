/*
 * Builds the JSON snapshot of the running game and the short battle summary. StateReport goes
 * through the managers' static instances and the scene, writes a key for each part it finds, and
 * then hands the same object to the other report functions, which add their own. Any manager may
 * be missing, so each is tested before use: simple values then fall back to a default, and whole
 * groups such as "waves" or "player" are left out. Times and positions are rounded to keep the
 * output short and steady to compare.
 */
#include "app/StateReport.h"

#include <cmath>
#include <optional>

#include "app/GuideStateReport.h"
#include "app/PropStateReport.h"
#include "app/SettingsStateReport.h"
#include "app/ShopStateReport.h"
#include "app/StatisticsReport.h"
#include "app/ZombieKindReport.h"
#include "data/BattleTally.h"
#include "data/GameData.h"
#include "data/LevelImageInfo.h"
#include "data/LevelManager.h"
#include "economy/CoinManager.h"
#include "flow/GameManager.h"
#include "flow/LoserDialog.h"
#include "flow/SceneChangeManager.h"
#include "flow/UIManager.h"
#include "flow/WinDialog.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/ScreenProjection.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "player/HPView.h"
#include "player/Player.h"
#include "player/PlayerBuff.h"
#include "player/SingleHP.h"
#include "player/UIShootMode.h"
#include "player/killStreak.h"
#include "player/Weapon.h"
#include "presentation/ShowFPS.h"
#include "shop/WeaponSelect.h"
#include "waves/MonsterManager.h"
#include "zombies/ActionType.h"
#include "zombies/Zombie.h"
#include "zombies/ZombieBuff.h"
#include "zombies/ZombieZones.h"

namespace zp {
namespace {

// A null reference reads as not active, so callers can pass dialogs and panels that were never
// set.
bool Active(const Ref<GameObject>& object) { return object && object->activeInHierarchy(); }

// The names are spelled as in the enum, so renaming one here changes the report's output. A value
// outside the enum gives an empty string, which differs from "Null".
const char* WeaponKindName(WeaponType type) {
    switch (type) {
        case WeaponType::MeleeAttackGroup: return "MeleeAttackGroup";
        case WeaponType::Shoots: return "Shoots";
        case WeaponType::HighHurt: return "HighHurt";
        case WeaponType::repel: return "repel";
        case WeaponType::Chain: return "Chain";
        case WeaponType::Null: return "Null";
    }
    return "";
}

// Keeps two decimals per axis: 1.23456 becomes 123.456, then 123, then 1.23.
OrderedJson Round(Vector3 v) {
    auto r = [](float x) { return std::round(static_cast<double>(x) * 100.0) / 100.0; };
    return OrderedJson::array({r(v.x), r(v.y), r(v.z)});
}

OrderedJson Cell(const Ref<ShowLevel>& cell) {
    if (!cell) return nullptr;
    OrderedJson out = OrderedJson::object();
    out["shown"] = cell->gameObject()->activeInHierarchy();
    out["level"] = cell->levelText ? cell->levelText->text : "";
    // The marker uses activeSelf where "shown" uses activeInHierarchy, so it stays right while the
    // whole strip is hidden. A cell without a current marker reads as "next".
    out["marker"] = cell->current && cell->current->activeSelf() ? "current" : "next";
    return out;
}

// Gives the names of the open dialogs in the order of this table, not in the order they were
// opened. The table holds pointers to the references, so nothing is copied just to be tested.
OrderedJson Dialogs(const UIManager& ui) {
    OrderedJson open = OrderedJson::array();
    const std::pair<const char*, const Ref<GameObject>*> dialogs[] = {
        {"PauseDialog", &ui.pauseDialog}, {"WinDialog", &ui.winDialog},       {"LoserDialog", &ui.loserDialog},
        {"TryOutDialog", &ui.tryOutDialog}, {"UnlockGun", &ui.unLockGun}, {"guide", &ui.guide}};
    for (const auto& [name, ref] : dialogs) {
        if (Active(*ref)) open.push_back(name);
    }
    return open;
}

// Describes every zombie of both lists through one lambda, so that wave and tutorial zombies have
// the same keys apart from the extra "guide" mark. Neither list may hold a null pointer, as the
// lambda reads each zombie without a test.
OrderedJson Zombies(const MonsterManager& waves) {
    OrderedJson list = OrderedJson::array();
    std::optional<ScreenProjection> projection;
    // Made once and used for all zombies, so their head points share one view. Without a main
    // camera it stays empty and "headScreen" is left out.
    if (Camera::Main()) projection = ScreenProjection::Of(*Camera::Main());
    // The waves' zombies, then the tutorial's standing ones.
    auto add = [&](Zombie* zombie, bool guide) {
        OrderedJson z = OrderedJson::object();
        z["template"] = zombie->gameObject()->name;
        z["qiality"] = zombie->qiality;
        z["hp"] = zombie->CurHP();
        z["total"] = zombie->TotalHP();
        z["action"] = ActionTypeName(zombie->GetActionType());
        z["position"] = Round(zombie->gameObject()->position());
        if (projection && zombie->zombieHead) {
            // The head's own object is projected rather than the zombie's root, and the point is
            // rounded to whole screen units. Depth is dropped, so the two numbers alone do not
            // tell whether the head is in front of the camera.
            Vector3 head = projection->WorldToScreenPoint(zombie->zombieHead->gameObject()->position());
            z["headScreen"] = OrderedJson::array({std::round(head.x), std::round(head.y)});
        }
        z["buff"] = zombie->zombieBuff ? zombie->zombieBuff->Name() : "";
        // The status look shown over its own (frozen, burning, a hit's flash), if any.
        const MeshRenderer* skin = zombie->meshRenderer.Get();
        z["look"] = skin && skin->material ? skin->material->name : "";
        // Adds the keys that depend on the zombie's kind to the same object, so it must run before
        // z is moved into the list.
        AddZombieKind(*zombie, z);
        if (guide) z["guide"] = true;
        list.push_back(std::move(z));
    };
    for (Zombie* zombie : waves.zombies) add(zombie, false);
    for (Zombie* zombie : waves.tempZombies) add(zombie, true);
    return list;
}

// Tells whether the button's object is active, not whether it can be pressed; a button that is
// visible but not interactable still counts.
bool Shown(const Ref<Button>& button) { return button && button->gameObject()->activeInHierarchy(); }

// Unlike the shop report's helper of the same name, this one ignores whether the label is enabled.
// The two don't clash, since each sits in its own file's unnamed namespace.
OrderedJson TextOf(const Ref<Text>& text) { return text ? OrderedJson(text->text) : OrderedJson(nullptr); }

// The result dialogs: which of their buttons a player can see, and what they read.
OrderedJson ResultDialogs(const UIManager& ui) {
    OrderedJson out = OrderedJson::object();
    // A closed dialog is still reported: its buttons then read false, while its labels keep the
    // text they hold. The "dialogs" list tells which one is open. The key is left out when the
    // dialog object or its component is missing.
    if (WinDialog* win = ui.winDialog ? ui.winDialog->GetComponent<WinDialog>() : nullptr) {
        out["win"] = {{"nextLevel", Shown(win->nextLevel)},
                      {"startGameButton", Shown(win->startGameButton)},
                      {"tripleButton", Shown(win->tripleButton)},
                      {"headSoht", TextOf(win->headSoht)},
                      {"defeat", TextOf(win->defeat)},
                      {"total", TextOf(win->total)}};
    }
    if (LoserDialog* loser = ui.loserDialog ? ui.loserDialog->GetComponent<LoserDialog>() : nullptr) {
        out["loser"] = {{"continueGame", Shown(loser->continueGame)},
                        {"resurgence", Shown(loser->resurgence)},
                        {"upWeapon", Shown(loser->upWeapon)},
                        {"text", TextOf(loser->text)}};
    }
    return out;
}

}  // namespace

OrderedJson SummaryReport(Scene&) {
    OrderedJson out = OrderedJson::object();
    // Before any tally exists the counts are 0 and the result is "playing", so the line has the
    // same keys at all times. The player's coins come from the saved record and do not depend on a
    // battle.
    const BattleTally* tally = BattleTally::Instance;
    out["level"] = tally ? tally->level : 0;
    out["result"] = tally ? tally->Result() : "playing";
    out["shots"] = tally ? tally->shots : 0;
    out["hits"] = tally ? tally->hits : 0;
    out["headShots"] = tally ? tally->headShots : 0;
    out["kills"] = tally ? tally->kills : 0;
    out["headShotCoins"] = CoinManager::Instance ? CoinManager::Instance->battleCoins : 0;
    out["coins"] = GameData::playerInfo.playerCoins;
    return out;
}

// Every early value below has a fallback, so those keys are present in each report. The groups
// further down appear only when their source exists, and a reader should test for them.
OrderedJson StateReport(Scene& scene, ReportParts parts) {
    OrderedJson state = OrderedJson::object();
    UIManager* ui = UIManager::Instance;
    state["startPanel"] = ui && Active(ui->startUI);
    state["weaponScreen"] = WeaponSelect::Instance && WeaponSelect::Instance->IsActiveAndEnabled();
    state["battlePanel"] = ui && Active(ui->gameUI);
    state["CurLevel"] = LevelManager::Instance ? LevelManager::Instance->CurLevel() : 0;
    state["timeScale"] = scene.time().timeScale;
    state["canMove"] = GameData::canMove;
    state["paused"] = ui && ui->IsPaused();
    // Here -1 stands for a missing scene changer, since 0 could be a real index.
    state["environment"] = SceneChangeManager::Instance ? SceneChangeManager::Instance->ActiveEnvironment() : -1;
    if (ui) {
        state["dialogs"] = Dialogs(*ui);
        auto interactable = [](const Ref<Button>& b) { return b && b->interactable; };
        state["buffButtons"] = {{"gateling", interactable(ui->gateling)},
                                {"protectiveScreen", interactable(ui->protectiveScreen)},
                                {"power", interactable(ui->power)}};
        // Which boosts are still free (their first use not spent yet).
        state["freeBoosts"] = {{"gateling", !GameData::playerInfo.fristGatlin},
                               {"protectiveScreen", !GameData::playerInfo.fristShield},
                               {"power", !GameData::playerInfo.fristEnergy}};
    }
    // Both the manager and its strip are needed; the array then has the previous, current and next
    // cell in that order, with null for a missing cell.
    if (LevelManager::Instance && LevelManager::Instance->levelImageInfo) {
        const LevelImageInfo& strip = *LevelManager::Instance->levelImageInfo;
        state["levelStrip"] = OrderedJson::array({Cell(strip.prior), Cell(strip.current), Cell(strip.next)});
    }
    // The counters and the zombies become two separate keys, and both are left out together when
    // there is no wave director.
    if (MonsterManager* waves = MonsterManager::Instance) {
        OrderedJson w = OrderedJson::object();
        w["currentNumber"] = waves->currentNumber;
        w["deathZombieCount"] = waves->deathZombieCount;
        w["cloneTotal"] = waves->cloneTotal;
        w["GameProgress"] = waves->GameProgress();
        w["canCreate"] = waves->canCreate;
        w["isPause"] = waves->isPause;
        w["timeRefresh"] = waves->timeRefresh;
        state["waves"] = std::move(w);
        state["zombies"] = Zombies(*waves);
    }
    if (Player* player = Player::Instance) {
        OrderedJson p = OrderedJson::object();
        p["hp"] = player->HP();
        p["select"] = player->Select();
        // There may be no weapon in hand, so each weapon value below tests the pointer and falls
        // back to 0 or an empty string.
        Weapon* weapon = player->GetCurWeapon();
        p["weaponId"] = weapon ? weapon->id : 0;
        p["curBulletCount"] = weapon ? weapon->curBulletCount : 0;
        const Vector2 sight = player->AimScreenPoint();
        p["crosshair"] = OrderedJson::array({std::round(sight.x), std::round(sight.y)});
        p["maxHp"] = player->maxHp;
        p["allBulletCount"] = weapon ? weapon->allBulletCount : 0;
        // The fill keeps three decimals, so two thirds reads 0.667.
        p["energy"] = weapon ? std::round(static_cast<double>(weapon->EnergyFill()) * 1000.0) / 1000.0 : 0.0;
        p["weaponKind"] = weapon ? WeaponKindName(weapon->weaponType) : "";
        OrderedJson slots = OrderedJson::array();
        // An empty slot is written as 0 rather than skipped, so the position in the array stays
        // the slot's index: a first weapon 3, a gap and a weapon 9 give 3, 0, 9.
        for (const Ref<Weapon>& slot : player->weapons) slots.push_back(slot ? slot->id : 0);
        p["slots"] = std::move(slots);
        // Anything but RepeaterShot reads as "SingleShot", and so does a player without a mode
        // switch.
        p["shootMode"] = player->uiShootMode && player->uiShootMode->ShootMode() == ShootMode::RepeaterShot
                             ? "RepeaterShot"
                             : "SingleShot";
        p["buff"] = player->playerBuff ? player->playerBuff->Name() : "NullBuff";
        p["buffTimeLeft"] = std::round(static_cast<double>(player->BuffTimeLeft()) * 100.0) / 100.0;
        if (const killStreak* streak = player->killStreak.Get()) {
            p["killStreak"] = {{"killNumber", streak->killNumber},
                               {"shown", streak->gameObject()->activeInHierarchy() && streak->Shown()},
                               {"text", TextOf(streak->text)},
                               {"timeLeft", std::round(static_cast<double>(streak->successionTime) * 100.0) / 100.0}};
        }
        if (const HPView* hearts = player->hpView.Get()) {
            int shown = 0;
            // The condition covers the whole test before the question mark, so a null heart adds
            // 0. It still counts in the total: three entries with one null and one hidden give 1
            // shown of 3.
            for (const Ref<SingleHP>& heart : hearts->singleHPs) shown += heart && heart->Shown() ? 1 : 0;
            p["hearts"] = {{"shown", shown}, {"total", static_cast<int>(hearts->singleHPs.size())}};
        }
        state["player"] = std::move(p);
    }
    // The battle's manager is looked up by object name and not through a static instance, so
    // renaming that object would drop "progress" from the report.
    GameObject* post = scene.Find("GameManager");
    if (GameManager* battle = post ? post->GetComponent<GameManager>() : nullptr) {
        OrderedJson progress = OrderedJson::object();
        progress["bar"] = battle->progressBar ? battle->progressBar->value() : 0.0f;
        progress["text"] = TextOf(battle->gameProgressText);
        progress["textShown"] = battle->gameProgressText && battle->gameProgressText->gameObject()->activeInHierarchy();
        state["progress"] = std::move(progress);
    }
    if (ui) state["resultDialogs"] = ResultDialogs(*ui);
    // These functions write into the same object, so each must use keys of its own; a repeated key
    // would replace the earlier value. Two of them are skipped for a reader that asks for the play
    // parts alone.
    AddPropState(scene, state);
    AddShopState(scene, state);
    if (parts == ReportParts::All) AddOfflineState(scene, state);
    AddSettingsState(scene, state);
    if (parts == ReportParts::All) AddStatisticsState(scene, state);
    // Only while the frame-rate display is on: a real-time figure differs from run to run.
    GameObject* fps = scene.Find("ShowFPS");
    if (const ShowFPS* display = fps ? fps->GetComponent<ShowFPS>() : nullptr; display && display->enabled()) {
        state["fps"] = std::round(static_cast<double>(display->m_fps) * 100.0) / 100.0;
    }
    AddGuideState(scene, state);
    return state;
}

}  // namespace zp
