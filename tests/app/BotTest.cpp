#include "app/Bot.h"
#include "data/GameData.h"

#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "app/Driver.h"
#include "app/Game.h"
#include "platform/storage/SaveStore.h"
#include "shop/WeaponManager.h"
#include "support/DrivenGame.h"
#include "support/TempSave.h"

namespace zp {
namespace {

using nlohmann::json;

struct BotRun {
    int code = 0;
    std::string error;
    std::vector<json> battles;
    std::vector<json> upgrades;
    json summary;
};

// The bot on a fresh save, fighting every battle from level 1 on.
BotRun PlayLevels(const std::string& savePath, std::uint64_t seed, int lastLevel, bool shop = false,
                  bool focused = false) {
    Options options = testing::HeadlessOptions(savePath);
    options.seed = seed;
    BotRun run;
    std::ostringstream out;
    testing::DrivenGame game(options, out);
    EXPECT_TRUE(game) << game.error;
    if (!game) return run;
    Bot bot(game.game(), game.driver(), out);
    Bot::Plan plan{0, lastLevel, shop};
    plan.shopFocused = focused;
    run.code = bot.Run(plan, run.error);
    game.Stop();
    std::istringstream lines(out.str());
    for (std::string line; std::getline(lines, line);) {
        json j = json::parse(line);
        if (j.value("bot", "") == "battle") run.battles.push_back(j);
        if (j.value("bot", "") == "summary") run.summary = j["figures"];
        if (j.value("bot", "") == "upgrade") run.upgrades.push_back(j);
    }
    return run;
}

// A shooting player from level 1 to 10: every level ends, won or lost, and
// no zombie stays on the field with its hit points gone (the bot stops with
// an error on either). On these seeds a killed zombie once walked on before
// its death handling was mended.
class BotLevels : public ::testing::TestWithParam<std::uint64_t> {};

TEST_P(BotLevels, EveryLevelEndsAndEveryKilledZombieDies) {
    constexpr int kLastLevel = 10;
    testing::TempSave folder;
    const std::uint64_t seed = GetParam();
    BotRun run = PlayLevels((folder.dir() / "bot.db").string(), seed, kLastLevel);
    ASSERT_EQ(run.code, 0) << run.error;
    ASSERT_FALSE(run.battles.empty());
    EXPECT_EQ(run.battles.front()["level"], 1);
    int highestWon = 0;
    for (const json& battle : run.battles) {
        const std::string result = battle["result"];
        EXPECT_TRUE(result == "won" || result == "lost") << battle.dump();
        EXPECT_LT(battle["seconds"].get<double>(), Bot::kBattleLimit) << battle.dump();
        if (result == "won") highestWon = std::max(highestWon, battle["level"].get<int>());
    }
    // It fights through; the last levels may beat it.
    EXPECT_GE(highestWon, 8) << run.summary.dump();
    EXPECT_EQ(run.summary["highestLevel"], kLastLevel) << run.summary.dump();
}

INSTANTIATE_TEST_SUITE_P(Seeds, BotLevels, ::testing::Values(2u, 3u, 4u));

// A player who shops between battles, through the weapon screen's buttons
// only: it goes home after each battle, declines the offers, picks the
// handgun and shotgun once level 2 is passed, upgrades with what it earned,
// and fights through level 8 with the stronger weapons.
TEST(BotShop, UpgradesBetweenBattlesThroughTheWeaponScreenAndPassesLevelEight) {
    testing::TempSave folder;
    const std::string path = (folder.dir() / "shop.db").string();
    BotRun run = PlayLevels(path, 1, 8, true);
    ASSERT_EQ(run.code, 0) << run.error;
    EXPECT_EQ(run.summary["highestLevel"], 8) << run.summary.dump();
    EXPECT_GE(run.summary["upgrades"].get<int>(), 3) << run.summary.dump();
    // The handgun and the shotgun are in their slots: the level-2 lessons
    // handed them out, so there was nothing to pick for them.
    EXPECT_EQ(run.summary["end"]["player"]["slots"][1], 1014) << run.summary.dump();
    EXPECT_EQ(run.summary["end"]["player"]["slots"][2], 1001) << run.summary.dump();
    EXPECT_EQ(run.summary["offersTaken"], 0);
    ASSERT_FALSE(run.battles.empty());
    EXPECT_EQ(run.battles.back()["result"], "won");
    SaveStore::OpenResult opened = SaveStore::Open(path);
    ASSERT_TRUE(opened.store) << opened.error;
    const json saved = json::parse(opened.store->GetText(GameData::AllWeaponConfigString).value_or("{}"), nullptr, false);
    int rifleLevel = 0;
    for (const json& w : saved.value("weaponConfigs", json::array())) {
        if (w.value("id", 0) == 1007) rifleLevel = w.value("powerLevel", 0);
    }
    EXPECT_GE(rifleLevel, 2);
}

// Focused, it spends only on the rifle it fires: the handgun and the
// shotgun stay at their first level. Every purchase is printed with the
// coins held before it, and those fall by the price within a visit.
TEST(BotShop, FocusedItUpgradesOnlyTheRifleItFires) {
    testing::TempSave folder;
    const std::string path = (folder.dir() / "focus.db").string();
    BotRun run = PlayLevels(path, 1, 5, true, true);
    ASSERT_EQ(run.code, 0) << run.error;
    ASSERT_GE(run.upgrades.size(), 3u);
    for (std::size_t i = 0; i < run.upgrades.size(); ++i) {
        const json& u = run.upgrades[i];
        EXPECT_EQ(u["weapon"], 1007) << u.dump();
        EXPECT_LT(u["price"].get<long>(), u["coins"].get<long>()) << u.dump();
        if (i + 1 < run.upgrades.size() && run.upgrades[i + 1]["coins"] < u["coins"]) {
            EXPECT_EQ(run.upgrades[i + 1]["coins"].get<long>(), u["coins"].get<long>() - u["price"].get<long>());
        }
    }
    SaveStore::OpenResult opened = SaveStore::Open(path);
    ASSERT_TRUE(opened.store) << opened.error;
    const json saved = json::parse(opened.store->GetText(GameData::AllWeaponConfigString).value_or("{}"), nullptr, false);
    std::map<int, int> levels;
    for (const json& w : saved.value("weaponConfigs", json::array())) levels[w.value("id", 0)] = w.value("powerLevel", 0);
    // The upgrade guide's one upgrade, pressed as the guide asks, is the rifle's too.
    const json info = json::parse(opened.store->GetText(GameData::PlayerString).value_or("{}"), nullptr, false);
    const int guided = info.value("guidance", json::object()).value("upWeapon", false) ? 1 : 0;
    EXPECT_EQ(levels[1007], static_cast<int>(run.upgrades.size()) + 1 + guided);
    EXPECT_EQ(levels[1014], 1);
    EXPECT_EQ(levels[1001], 1);
}

// Focused, with its first rifle at the top level and a newer one owned at
// its first, it spends only on the newer one (the stronger at its own top),
// fires the old one while that still hits harder, and takes the newer one
// into the slot once it has caught up.
TEST(BotShop, FocusedItGrowsTheRifleThatEndsStrongestAndFiresTheOneThatHitsHardest) {
    constexpr int kOld = 1007, kNew = 1008;
    testing::TempSave folder;
    const std::string path = (folder.dir() / "grow.db").string();
    Options options = testing::HeadlessOptions(path);
    options.seed = 3;
    std::ostringstream out;
    std::optional<testing::DrivenGame> game(std::in_place, options, out);
    ASSERT_TRUE(*game) << game->error;
    const AllWeaponLevelConfig& table = WeaponManager::allWeaponLevelConfig();
    int top = 0;
    while (table.GetWeaponLevelConfig(kOld, top + 1)) ++top;
    ASSERT_GT(top, 1);
    ASSERT_GT(WeaponManager::GetMaxWeaponConfig(kNew).attack, WeaponManager::GetMaxWeaponConfig(kOld).attack);
    GameData::playerInfo.guidance = Guidance(true, true, true, true, false, true);
    // Enough for several upgrades of the newer rifle, not for all of them.
    GameData::playerInfo.playerCoins = 6000;
    for (int id : {1014, 1001, kNew}) GameData::AddUnlockWpeaon(id);
    WeaponConfig* old = GameData::allWeaponConfig.GetWeaponConfig(kOld);
    ASSERT_NE(old, nullptr);
    old->powerLevel = top;
    ASSERT_TRUE(GameData::SaveData());
    std::string error;
    int code = 0;
    {
        Bot bot(game->game(), game->driver(), out);
        Bot::Plan plan{0, 10, true};
        plan.shopFocused = true;
        plan.fromLevel = 9;
        plan.fullHP = true;
        code = bot.Run(plan, error);
        game->Stop();
    }
    game.reset();  // lets go of the save
    ASSERT_EQ(code, 0) << error;
    std::vector<json> upgrades;
    json summary;
    std::istringstream lines(out.str());
    for (std::string line; std::getline(lines, line);) {
        const json j = json::parse(line, nullptr, false);
        if (j.value("bot", "") == "upgrade") upgrades.push_back(j);
        if (j.value("bot", "") == "summary") summary = j["figures"];
    }
    ASSERT_FALSE(upgrades.empty()) << summary.dump();
    for (const json& u : upgrades) EXPECT_EQ(u["weapon"], kNew) << u.dump();
    SaveStore::OpenResult opened = SaveStore::Open(path);
    ASSERT_TRUE(opened.store) << opened.error;
    const json saved = json::parse(opened.store->GetText(GameData::AllWeaponConfigString).value_or("{}"), nullptr, false);
    std::map<int, int> levels;
    for (const json& w : saved.value("weaponConfigs", json::array())) levels[w.value("id", 0)] = w.value("powerLevel", 0);
    EXPECT_EQ(levels[kOld], top);
    EXPECT_EQ(levels[kNew], 1 + static_cast<int>(upgrades.size()));
    ASSERT_LT(levels[kNew], top);
    const int oldHurt = table.GetWeaponLevelConfig(kOld, top)->hurt;
    const int newHurt = table.GetWeaponLevelConfig(kNew, levels[kNew])->hurt;
    EXPECT_EQ(summary["end"]["player"]["slots"][0], newHurt > oldHurt ? kNew : kOld) << summary.dump();
}

}  // namespace
}  // namespace zp
