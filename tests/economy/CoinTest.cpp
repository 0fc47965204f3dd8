/*
 * Follows a head-shot coin from the drop through its hover and flight to the payment, and checks
 * the shortening of the counter's text. The payment has to show up alike in GameData::playerInfo,
 * the save, the coin manager and the counter. The scene tests advance game time by hand with Run
 * and Step and compare balances with the one they started from or set. The remaining cases cover
 * coins shot early or recycled in flight, a restart from the save, and the upper limit of the
 * balance.
 */
#include "economy/Coin.h"

#include <limits>
#include <string>

#include <gtest/gtest.h>

#include "data/GameData.h"
#include "data/PlayerInfo.h"
#include "economy/CoinManager.h"
#include "economy/CoinText.h"
#include "flow/UIManager.h"
#include "platform/core/GameObject.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/render/Camera.h"
#include "platform/render/ParticleSystem.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScreenProjection.h"
#include "player/Bullet.h"
#include "props/PropFixture.h"
#include "props/PropManager.h"

namespace zp {
namespace {

// Digits are cut off, never rounded: 99999999 has eight digits and loses three, giving 99999K,
// while 100000000 has nine and loses six, giving 100M. Text that is not all digits stays as it is,
// even at six characters like "12a456".
TEST(CoinTextRule, FiveDigitsAsTheyAreThenThousandsThenMillions) {
    const std::pair<const char*, const char*> cases[] = {
        {"0", "0"},           {"99999", "99999"},         {"100000", "100K"},      {"123456", "123K"},
        {"1234567", "1234K"}, {"99999999", "99999K"},     {"100000000", "100M"},   {"123456789", "123M"},
        {"999999999", "999M"}, {"2147483647", "2147M"},   {"", ""},                {"12a456", "12a456"}};
    for (const auto& [given, shown] : cases) {
        CoinText text;
        text.SetText(given);
        EXPECT_EQ(text.text, shown) << given;
    }
    // Str stores the text without the shortening that SetText applies.
    CoinText raw;
    raw.Str("1234567");
    EXPECT_EQ(raw.text, "1234567");
}

// The whole game scene: the counter "Canvas/ImagePoint" at the top left, the
// coin manager and the pooled coins.
class Coins : public testing::PropFixture {
protected:
    void SetUp() override {
        PropFixture::SetUp();
        coins = CoinManager::Instance;
        reward = coins->GetHeadShotCoin();
        // With a reward of 0, "paid" and "not paid" would look the same in the tests below.
        ASSERT_GT(reward, 0);
    }

    // Kills a zombie with a head shot: its coin drops. (The zone is handed a
    // bullet that does not fly: a flying one would meet the coin on the same
    // ray and send it at once.)
    GameObject* HeadShotKill() {
        Zombie* zombie = Spawn(1, {0, 0, 20}, 1);
        GameObject* object = scene->CreateObject("StandInBullet");
        auto* bullet = object->AddComponent<Bullet>();
        bullet->SetEnabled(false);
        bullet->attack = 50;
        bullet->distance = 1000.0f;
        // The head zone is called directly, so the kill does not depend on a physics step or on
        // aim.
        zombie->zombieHead->Hit(*bullet);
        EXPECT_TRUE(zombie->IsDead());
        return Only("CoinEffect");
    }

    // Where a flight to the counter ends.
    static Vector3 CounterPoint() {
        // The counter is a UI element and the coin moves in the world, so the icon's screen
        // position is turned into a camera ray and the target is the point at Coin::kDepth along
        // it.
        GameObject* icon = Scene::Current().Find("Canvas/ImagePoint");
        const Vector2 screen = icon->GetComponent<RectTransform>()->ScreenPosition();
        return ScreenProjection::Of(*Camera::Main()).ScreenPointToRay(screen).GetPoint(Coin::kDepth);
    }

    // Read from the store rather than from memory, so it shows what was really written.
    int Saved() { return save.store().Get(GameData::PlayerString, PlayerInfo()).playerCoins; }

    // Belongs to the scene built in SetUp; after a scene reset, go through CoinManager::Instance
    // instead.
    CoinManager* coins = nullptr;
    int reward = 0;
};

TEST_F(Coins, AHeadShotCoinWaitsFliesToTheCounterAndPaysOnArrival) {
    const int before = GameData::playerInfo.playerCoins;
    coins->StartStatistical();
    GameObject* coin = HeadShotKill();
    ASSERT_NE(coin, nullptr);
    auto* flight = coin->GetComponent<Coin>();
    EXPECT_FALSE(flight->flying());
    Run(flight->delayedTime - 0.05f);
    EXPECT_FALSE(flight->flying()) << "it hovers first";
    Run(0.1f);
    ASSERT_TRUE(flight->flying());
    // The two runs before this ended about 0.05 s after take-off, so this one stops about 0.05 s
    // short of arrival and the next 0.1 s crosses it.
    Run(Coin::kFlightTime - 0.1f);
    EXPECT_EQ(GameData::playerInfo.playerCoins, before) << "not before it arrives";
    UIManager& ui = *UIManager::Instance;
    EXPECT_FALSE(ui.coin1->isPlaying());
    Run(0.1f);
    EXPECT_LT(Vector3::Distance(coin->position(), CounterPoint()), 1e-3f) << "it flew to the counter";
    EXPECT_EQ(GameData::playerInfo.playerCoins, before + reward);
    EXPECT_EQ(Saved(), before + reward);
    EXPECT_EQ(coins->CoinNumber(), before + reward);
    EXPECT_EQ(coins->coinText->text, std::to_string(before + reward));
    EXPECT_EQ(coins->shotHead, reward);
    EXPECT_TRUE(ui.coin1->isPlaying() && ui.coin2->isPlaying()) << "the counter's burst";
    EXPECT_TRUE(InUse("CoinEffect").empty()) << "back to the pool";
}

TEST_F(Coins, ACoinShotWhileItWaitsFliesAtOnceAndPaysOnce) {
    const int before = GameData::playerInfo.playerCoins;
    GameObject* coin = HeadShotKill();
    ASSERT_NE(coin, nullptr);
    Step(2);
    // A bullet that meets it on its way to another zombie.
    auto shoot = [&] {
        Bullet* bullet = testing::StillBullet(*pools, coin->position() - Vector3(0, 0, 4), 0);
        Step(1);
        return bullet;
    };
    Bullet* bullet = shoot();
    EXPECT_FALSE(bullet->gameObject()->activeSelf()) << "the coin took the bullet";
    EXPECT_TRUE(coin->GetComponent<Coin>()->flying());
    shoot();  // once more on its way: nothing more
    Run(Coin::kFlightTime - 0.1f);
    EXPECT_EQ(GameData::playerInfo.playerCoins, before);
    Run(0.1f);
    EXPECT_EQ(GameData::playerInfo.playerCoins, before + reward);
    // Long enough for the interrupted wait and another flight to finish, so a timer left running
    // would show up as a second payment.
    Run(2.0f);
    EXPECT_EQ(GameData::playerInfo.playerCoins, before + reward) << "paid once";
}

TEST_F(Coins, ACoinTakenBackBeforeItArrivesPaysNothingAndComesOutClean) {
    const int before = GameData::playerInfo.playerCoins;
    GameObject* coin = HeadShotKill();
    ASSERT_NE(coin, nullptr);
    Run(1.0f);
    pools->RecycleAll();  // the screen changes with the coin in the air
    // Time in which the recycled coin would have landed, had its flight gone on.
    Run(1.0f);
    EXPECT_EQ(GameData::playerInfo.playerCoins, before);
    Coin* again = PropManager::Instance->CreateCoin({1, 0, 10});
    // The pool must hand back the very same object, or the checks below would say nothing about
    // leftovers of its earlier life.
    ASSERT_EQ(again->gameObject(), coin);
    EXPECT_EQ(coin->position(), Vector3(1, PropManager::kCoinHeight, 10));
    // A listener left from the earlier life would be called again at the end of the next flight.
    EXPECT_TRUE(again->endMoveEvent.Empty());
    EXPECT_FALSE(again->flying());
}

TEST_F(Coins, TheCounterAndTheSaveAgreeAfterABattleAndAfterARestart) {
    GameData::playerInfo.playerCoins = 1000;
    coins->StartStatistical();
    EXPECT_EQ(coins->coinText->text, "1000");
    HeadShotKill();
    Run(2.0f);
    // Read before PassLevel, so the expected sum uses the level just played.
    const int levelCoin = coins->GetLevelDefeatCoin();
    coins->PassLevel();
    EXPECT_EQ(coins->shotHead, 0);
    EXPECT_EQ(GameData::playerInfo.playerCoins, 1000 + reward + levelCoin);
    EXPECT_EQ(coins->CoinNumber(), GameData::playerInfo.playerCoins);
    EXPECT_EQ(Saved(), GameData::playerInfo.playerCoins);
    // The next run reads the save: the counter shows it at once.
    const int saved = Saved();
    // The old scene goes before the save is reopened, and Start then builds a new one, so the
    // balance can only come from what was stored.
    scene.reset();
    save.Reopen();
    Start();
    Step(1);
    EXPECT_EQ(CoinManager::Instance->CoinNumber(), saved);
    EXPECT_EQ(CoinManager::Instance->coinText->text, std::to_string(saved));
}

TEST_F(Coins, CoinsStopAtTheLargestNumberTheSaveHolds) {
    constexpr int kMost = std::numeric_limits<std::int32_t>::max();
    GameData::playerInfo.playerCoins = kMost - 1;
    coins->StartStatistical();
    // The balance starts one below the limit. Any positive reward fills it on the first shot, so
    // the second one adds to a full balance, where a plain 32-bit sum would overflow.
    coins->OnShot();
    coins->OnShot();
    EXPECT_EQ(GameData::playerInfo.playerCoins, kMost);
    EXPECT_EQ(coins->CoinNumber(), kMost);
    EXPECT_EQ(coins->coinText->text, "2147M");
    // The level's coins also meet a full balance here, and the save must hold the same limit.
    coins->PassLevel();
    EXPECT_EQ(Saved(), kMost);
}

}  // namespace
}  // namespace zp
