/*
 * Drives the level manager in a started game scene and reads back the strip of previous, current
 * and next level cells, then the lookups that depend on the current level. The tests call Start()
 * before they touch LevelManager::Instance, and change the level through CurLevel with an
 * argument. The result is read from the strip's cells, from CurLevel without an argument, or from
 * the log when a lookup misses.
 */
#include "data/LevelManager.h"

#include <gtest/gtest.h>

#include "data/LevelConfig.h"
#include "data/LevelImageInfo.h"
#include "data/LevelPropExplodeRate.h"
#include "data/ResourceManager.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Text.h"
#include "support/GameFixture.h"

namespace zp {
namespace {

using LevelStrip = testing::GameFixture;

struct CellView {
    bool shown;
    std::string text;
    bool currentMarker;
    bool nextMarker;
    bool priorMarker;
};

CellView View(const Ref<ShowLevel>& cell) {
    // The order must match CellView's fields. The three markers are all bools, so swapping two of
    // them would still compile.
    return {cell->gameObject()->activeSelf(), cell->levelText->text, cell->current->activeSelf(),
            cell->next->activeSelf(), cell->prior->activeSelf()};
}

TEST_F(LevelStrip, ShowsThePreviousCurrentAndNextLevels) {
    // Using the row count as the last level number relies on levels being numbered from 1 without
    // gaps.
    const int kLast = static_cast<int>(ResourceManager::GetAllLevelConfig().levelInfos.size());
    struct Case {
        int level;
        CellView prior, current, next;
    };
    const Case cases[] = {
        // Level 1: the cell for level 0 stays hidden.
        {1, {false, "", false, true, false}, {true, "1", true, false, false}, {true, "2", false, true, false}},
        {2, {true, "1", false, true, false}, {true, "2", true, false, false}, {true, "3", false, true, false}},
        {20, {true, "19", false, true, false}, {true, "20", true, false, false}, {true, "21", false, true, false}},
        // The last level of the table: no cell for a level after it.
        {kLast, {true, std::to_string(kLast - 1), false, true, false}, {true, std::to_string(kLast), true, false, false},
         {false, "", false, true, false}},
    };
    Start();
    LevelImageInfo& strip = *LevelManager::Instance->levelImageInfo;
    for (const Case& c : cases) {
        LevelManager::Instance->CurLevel(c.level);
        const CellView got[] = {View(strip.prior), View(strip.current), View(strip.next)};
        const CellView want[] = {c.prior, c.current, c.next};
        for (int i = 0; i < 3; ++i) {
            SCOPED_TRACE("level " + std::to_string(c.level) + " cell " + std::to_string(i));
            EXPECT_EQ(got[i].shown, want[i].shown);
            // A hidden cell's label is not compared, so the empty texts in the cases above are
            // mere placeholders.
            if (want[i].shown) {
                EXPECT_EQ(got[i].text, want[i].text);
            }
            EXPECT_EQ(got[i].currentMarker, want[i].currentMarker);
            EXPECT_EQ(got[i].nextMarker, want[i].nextMarker);
            // The cases leave priorMarker out. Even the previous cell is expected to use the next
            // marker.
            EXPECT_FALSE(got[i].priorMarker);
        }
    }
}

// Records the manager's level at the moment the strip is asked to change.
class SpyStrip : public LevelImageInfo {
public:
    std::vector<std::pair<int, int>> calls;  // (argument, CurLevel seen)
    void SetLevel(int curLevel) override {
        // Recorded before the base class runs, so the pair shows the manager's number as it was on
        // entry.
        calls.emplace_back(curLevel, LevelManager::Instance->CurLevel());
        LevelImageInfo::SetLevel(curLevel);
    }
};

TEST_F(LevelStrip, SettingTheLevelUpdatesTheStripBeforeTheNumber) {
    Start();
    LevelManager& manager = *LevelManager::Instance;
    manager.CurLevel(4);
    auto* spy = scene->CreateObject("SpyStrip")->AddComponent<SpyStrip>();
    manager.levelImageInfo = spy;
    manager.CurLevel(5);
    ASSERT_EQ(spy->calls.size(), 1u);
    // The strip receives the new level 5 while the manager still reports 4; the number is stored
    // after SetLevel returns.
    EXPECT_EQ(spy->calls[0], std::make_pair(5, 4));
    EXPECT_EQ(manager.CurLevel(), 5);
}

TEST_F(LevelStrip, LookupsOfTheCurrentLevelAndTheirMisses) {
    Start();
    LevelManager& manager = *LevelManager::Instance;
    manager.CurLevel(3);
    ASSERT_NE(manager.GetLevel(), nullptr);
    EXPECT_EQ(manager.GetLevel()->level, 3);
    EXPECT_EQ(manager.GetID(), manager.GetLevel()->id);
    EXPECT_NE(manager.GetCurLevelExplodeRate(), nullptr);

    // A level beyond the table: the id falls back to 0, the pointers to null, and each pointer
    // lookup logs its own line.
    manager.CurLevel(100000);
    EXPECT_EQ(manager.GetID(), 0);
    EXPECT_EQ(manager.GetLevel(), nullptr);
    EXPECT_TRUE(Log::Contains(LogLevel::Error, "result is nul"));
    EXPECT_EQ(manager.GetCurLevelExplodeRate(), nullptr);
    EXPECT_TRUE(Log::Contains(LogLevel::Debug, "levelPropExplodeRate is null"));
}

}  // namespace
}  // namespace zp
