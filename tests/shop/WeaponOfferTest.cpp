/*
 * Checks where leaving a result dialog leads: to a try-out offer, to an unlock offer, or past an
 * interstitial to the start screen. A round enters a battle, clears the recorded host calls, opens
 * the result dialog directly and presses its exit. What follows is read from the open dialogs and
 * from the adverts the host was asked to show. Offers depend on chance, so the tests seed the
 * shared random engine or repeat the round. Other tests open an offer themselves to check its
 * video.
 */
#include "shop/TryOutDialog.h"

#include "data/LevelManager.h"
#include "data/ResourceManager.h"
#include "flow/LoserDialog.h"
#include "flow/UIManager.h"
#include "flow/WinDialog.h"
#include "platform/core/Random.h"
#include "platform/ui/Text.h"
#include "player/Player.h"
#include "player/Weapon.h"
#include "shop/ShopFixture.h"
#include "shop/UnlockGun.h"
#include "shop/WeaponManager.h"
#include "waves/MonsterManager.h"

namespace zp {
namespace {

// A battle of `level` (the counter already advanced past a win) that ends in
// a result dialog, and what leaving it leads to.
class Offers : public testing::ShopFixture {
protected:
    // Starts the game only if no scene exists yet, so a test can call StartWith first with its own
    // weapons and then play many rounds in the same game.
    void Battle(int level) {
        if (!scene) StartWith(level, 0);
        // Every win passes a level; the tests play the same one again, with
        // nothing unlocked by the way.
        GameData::playerInfo.unlockLevel = level;
        LevelManager::Instance->CurLevel(level);
        ASSERT_TRUE(Press("UIButtons", "startGame"));
        Frames(2);
        // Cleared once the battle is running, so the interstitial counts cover only what this
        // round's exit causes.
        host.calls.clear();
    }
    // The win dialog as the battle controller opens it, its ways out shown.
    WinDialog& Win() {
        auto& win = *UIManager::Instance->winDialog->GetComponent<WinDialog>();
        win.Show(LevelManager::Instance->CurLevel(), 1.0f, 0, 0);
        // 150 frames at 60 a second, after which the exit button can be pressed.
        Seconds(2.5f);
        return win;
    }
    std::size_t Interstitials(const char* id) const {
        std::size_t n = 0;
        // The check for empty args has to come before args[0] is read. Each matching call adds
        // one.
        for (const auto& call : host.calls) n += call.method == "showIntAd" && !call.args.empty() && call.args[0] == id;
        return n;
    }
    // An unset reference counts as closed, and so does a dialog whose parent is inactive.
    bool Open(const Ref<GameObject>& dialog) const { return dialog && dialog->activeInHierarchy(); }
    UIManager& ui() { return *UIManager::Instance; }
};

TEST_F(Offers, WithEveryWeaponUnlockedLeavingShowsOneInterstitialAndTheStartScreen) {
    std::vector<int> all;
    // With the whole table owned, no weapon is left to lend or unlock, so every round has to end
    // in the interstitial.
    for (const WeaponConfig& w : ResourceManager::GetAllWeaponConfig().weaponConfigs) all.push_back(w.id);
    StartWith(10, 0, all);
    for (int round = 0; round < 10; ++round) {
        Battle(10);
        Win();
        ASSERT_TRUE(Press("WinDialog", "startGameButton"));
        EXPECT_EQ(Interstitials("level_win"), 1u);
        EXPECT_TRUE(ui().startUI->activeInHierarchy());
        EXPECT_FALSE(Open(ui().tryOutDialog) || Open(ui().unLockGun));
    }
}

TEST_F(Offers, NoOfferUntilLevelThreeIsPassedAndThenBothKindsCome) {
    StartWith(3, 0);
    for (int seed = 0; seed < 30; ++seed) {
        // A fixed seed for each round makes a failure repeatable; the seed is printed with it.
        Random::Seed(static_cast<std::uint64_t>(seed));
        Battle(3);  // level 2 passed
        Win();
        ASSERT_TRUE(Press("WinDialog", "startGameButton"));
        EXPECT_FALSE(Open(ui().tryOutDialog) || Open(ui().unLockGun)) << seed;
        EXPECT_EQ(Interstitials("level_win"), 1u);
    }
    bool tried = false, unlock = false;
    // Stops as soon as both kinds have been seen, and gives up after 60 seeds. A seed that brings
    // neither offer is passed over.
    for (int seed = 0; seed < 60 && !(tried && unlock); ++seed) {
        Random::Seed(static_cast<std::uint64_t>(seed));
        Battle(4);
        Win();
        ASSERT_TRUE(Press("WinDialog", "startGameButton"));
        if (Open(ui().tryOutDialog)) {
            tried = true;
            const auto& offer = *ui().tryOutDialog->GetComponent<TryOutDialog>();
            EXPECT_FALSE(GameData::HaveWeapon(offer.id));
            // An open offer holds the interstitial back: the count is 0 now and 1 after the offer
            // is closed.
            EXPECT_EQ(Interstitials("level_win"), 0u);
            // Declined: the interstitial once, then the start screen.
            ASSERT_TRUE(Press("TryOutDialog", "closeButton"));
            EXPECT_EQ(Interstitials("level_win"), 1u);
            EXPECT_TRUE(ui().startUI->activeInHierarchy());
        } else if (Open(ui().unLockGun)) {
            unlock = true;
            const auto& offer = *ui().unLockGun->GetComponent<UnlockGun>();
            // The next weapon of the held rifle's line, never one the player owns.
            EXPECT_EQ(offer.id, WeaponManager::GetTryWeaponRelevance(1007)->nextID);
            EXPECT_FALSE(GameData::HaveWeapon(offer.id));
            ASSERT_TRUE(Press("UnlockGun", "closeButton"));
            EXPECT_EQ(Interstitials("level_win"), 1u);
        }
    }
    // Without these two, a run in which no offer came up would pass with nothing checked.
    EXPECT_TRUE(tried);
    EXPECT_TRUE(unlock);
}

TEST_F(Offers, TheUnlockVideoAddsTheWeaponMarkedNewAndTheNextBattleIsNotHeld) {
    StartWith(10, 0);
    Battle(10);
    auto& offer = *ui().unLockGun->GetComponent<UnlockGun>();
    // Opened directly with a fixed weapon, so this test does not depend on the random choice.
    offer.Show(1008, [] {});
    Frames(1);
    ASSERT_TRUE(Press("UnlockGun", "tryButton"));
    Answer("AdCompleteCallback");
    Frames(1);
    EXPECT_TRUE(GameData::HaveWeapon(1008));
    // The list holds exactly the one new id; the weapons owned from the start are not marked.
    EXPECT_EQ(GameData::newUnLockList, std::vector<int>{1008});
    EXPECT_TRUE(ui().startUI->activeInHierarchy());
    // The offer paused the waves; the next battle's zombies walk all the same.
    ASSERT_TRUE(Press("UIButtons", "startGame"));
    EXPECT_FALSE(MonsterManager::Instance->isPause);
}

TEST_F(Offers, AClosedTryOutVideoLendsNothingAndTheDialogStays) {
    StartWith(10, 0);
    Battle(10);
    auto& offer = *ui().tryOutDialog->GetComponent<TryOutDialog>();
    offer.Show(1016, [] {});
    Frames(1);
    // The dialog shows the strength at the lent level, the one the player would get in battle.
    EXPECT_EQ(offer.attack->text, std::to_string(WeaponManager::GetMaxWeaponConfig(1016).attack));
    // Both answers go to the same open dialog without showing it again, so its button has to work
    // again after the first refusal.
    for (const char* answer : {"AdCloseCallback", "AdErrorCallback"}) {
        ASSERT_TRUE(Press("TryOutDialog", "tryButton"));
        Answer(answer);
        Frames(1);
        EXPECT_TRUE(Open(ui().tryOutDialog));
        EXPECT_EQ(GameData::tryWeapon, 0);
    }
}

TEST_F(Offers, LeavingALostBattleOnLevelThreeNeverOffersAndShowsTheFailInterstitial) {
    StartWith(3, 0);
    auto& loser = *ui().loserDialog->GetComponent<LoserDialog>();
    // Twenty seeds, because a single round without an offer could be luck. Level 3 is the one
    // being lost here, so it is not passed yet.
    for (int seed = 0; seed < 20; ++seed) {
        Random::Seed(static_cast<std::uint64_t>(seed));
        Battle(3);
        loser.ShowLoserDialog(3, 0.5f);
        // The same wait as after a win, before the exit button is pressed.
        Seconds(2.5f);
        ASSERT_TRUE(Press("LoserDialog", "continueGame"));
        EXPECT_FALSE(Open(ui().tryOutDialog) || Open(ui().unLockGun));
        EXPECT_EQ(Interstitials("level_fail"), 1u);
        EXPECT_TRUE(ui().startUI->activeInHierarchy());
    }
}

}  // namespace
}  // namespace zp
