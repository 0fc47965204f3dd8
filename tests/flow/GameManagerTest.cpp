#include "flow/GameManager.h"

#include <cmath>
#include <map>
#include <string>

#include <gtest/gtest.h>

#include "data/GameData.h"
#include "data/LevelConfig.h"
#include "data/LevelManager.h"
#include "data/ResourceManager.h"
#include "economy/CoinManager.h"
#include "economy/CoinText.h"
#include "flow/LoserDialog.h"
#include "flow/SceneChangeManager.h"
#include "flow/UIManager.h"
#include "flow/WinDialog.h"
#include "host/AndroidHelper.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/render/Camera.h"
#include "platform/ui/Button.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "player/Player.h"
#include "presentation/SoundManager.h"
#include "support/GameFixture.h"
#include "waves/MonsterManager.h"
#include "zombies/Zombie.h"

namespace zp {
namespace {

TEST(GameManagerText, ProgressIsTheTruncatedPercentage) {
    const std::pair<float, const char*> cases[] = {
        {1.0f, "100%"}, {0.999f, "99%"}, {0.5f, "50%"}, {0.257f, "25%"}, {0.001f, "0%"}, {0.0f, "0%"}};
    for (const auto& [value, text] : cases) EXPECT_EQ(GameManager::ProgressText(value), text) << value;
}

TEST(LoserDialogText, SurplusNamesTheShareOfZombiesLeft) {
    struct Case {
        float progress;
        bool chinese;
        std::string text;
    };
    const Case cases[] = {{0.257f, false, "Zombies left: 25%"},
                          {1.0f, false, "Zombies left: 100%"},
                          {0.0f, false, "Zombies left: 0%"},
                          {0.5f, true, "剩余僵尸 50%"}};
    for (const Case& c : cases) EXPECT_EQ(LoserDialog::SurplusText(c.progress, c.chinese), c.text) << c.progress;
}

// A battle on the real scene from a save at a level with the tutorial's
// first steps done; nobody shoots unless a test kills zombies itself.
class BattleEnd : public testing::GameFixture {
protected:
    void StartAt(int level, int coins = 0, int playerLevel = 101) {
        PlayerInfo info(playerLevel, coins, level, 1001, 1014, 1007, false, false, true, 0);
        // Past the guides: the prop guide would hold a level-4 battle until a
        // prop is dragged out, the upgrade guide the start button of a rich player.
        info.guidance.startGame = info.guidance.pistol = info.guidance.shotgun = true;
        info.guidance.releaseSkill = info.guidance.upWeapon = true;
        save.store().Set(GameData::PlayerString, info);
        Random::Seed(7);
        Start();
        waves = MonsterManager::Instance;
        ui = UIManager::Instance;
        player = ui->player.Get();  // its object wakes only when the battle starts
        battle = scene->Find("GameManager")->GetComponent<GameManager>();
        win = ui->winDialog->GetComponent<WinDialog>();
        loser = ui->loserDialog->GetComponent<LoserDialog>();
        // Every zombie that leaves the field, with the player's hit points at that moment.
        waves->zombies.changed.Add([this](ListChange change, Zombie* const& z) {
            if (change == ListChange::Added) {
                alive[z] += 1;
            } else if (change == ListChange::Removed) {
                // Counted, not flagged: a death may bring the same copy back
                // (Added) inside the raise of its own Removed.
                EXPECT_GT(alive[z], 0) << "a zombie left the field twice";
                alive[z] -= 1;
                deaths += 1;
                hurtTaken += z->hurt;
                hpAtDeath.push_back(player->HP());
                hurtSoFar.push_back(hurtTaken);
            }
        });
        scene->Find("Canvas/UIManager/StartPanel/WeaponSelect/UIButtons/startGame")->GetComponent<Button>()->Press();
    }

    void Seconds(float s) {
        const int steps = static_cast<int>(std::lround(s / 0.02f));
        for (int i = 0; i < steps; ++i) scene->Tick(0.02f);
    }

    // Steps until `done` holds, at most `limit` seconds; the seconds it took.
    template <typename Done>
    float Until(Done done, float limit) {
        float t = 0;
        while (!done() && t < limit) {
            scene->Tick(0.02f);
            t += 0.02f;
        }
        return t;
    }

    static int Environment(int level) {
        const SceneChangeManager& s = *SceneChangeManager::Instance;
        return SceneChangeManager::EnvironmentIndex(level, s.interval, static_cast<int>(s.environments.size()));
    }

    bool Open(const Ref<GameObject>& dialog) const { return dialog->activeInHierarchy(); }
    static bool Shown(const Ref<Button>& button) { return button->gameObject()->activeInHierarchy(); }

    MonsterManager* waves = nullptr;
    Player* player = nullptr;
    UIManager* ui = nullptr;
    GameManager* battle = nullptr;
    WinDialog* win = nullptr;
    LoserDialog* loser = nullptr;
    std::map<Zombie*, int> alive;  // times on the field
    int deaths = 0;
    int hurtTaken = 0;
    std::vector<int> hpAtDeath;
    std::vector<int> hurtSoFar;  // the hurts of the zombies gone so far, summed
};

TEST_F(BattleEnd, ZombiesReachingThePostEachHurtOnceAndDieThenTheLevelPasses) {
    // Twelve zombies of one hit point each against the thirteen of a player
    // who bought hit points.
    StartAt(1, 0, 107);
    const int total = LevelManager::Instance->GetLevel()->CountTotal();
    ASSERT_EQ(player->HP(), 13);
    ASSERT_LT(total, 13);
    Until([&] { return Open(ui->winDialog); }, 200.0f);
    ASSERT_TRUE(Open(ui->winDialog));
    EXPECT_EQ(deaths, total);
    // Each arrival cost exactly its own hurt, no more.
    ASSERT_EQ(hpAtDeath.size(), static_cast<std::size_t>(total));
    for (std::size_t i = 0; i < hpAtDeath.size(); ++i) EXPECT_EQ(hpAtDeath[i], 13 - hurtSoFar[i]) << i;
    EXPECT_GT(hurtTaken, 0);
    EXPECT_FLOAT_EQ(battle->progressBar->value(), 0.0f);
    EXPECT_EQ(battle->gameProgressText->text, "0%");
    // Refilled for the next level, which the counter already names.
    EXPECT_EQ(player->HP(), 13);
    EXPECT_EQ(LevelManager::Instance->CurLevel(), 2);
    EXPECT_EQ(GameData::playerInfo.unlockLevel, 2);
}

TEST_F(BattleEnd, ProgressBarAndTextFollowTheDeaths) {
    StartAt(1);
    const int total = LevelManager::Instance->GetLevel()->CountTotal();
    EXPECT_FLOAT_EQ(battle->progressBar->value(), 1.0f);
    Until([&] { return deaths >= 1; }, 100.0f);
    ASSERT_EQ(deaths, 1);
    const float share = 1.0f - 1.0f / static_cast<float>(total);
    EXPECT_FLOAT_EQ(battle->progressBar->value(), share);
    EXPECT_EQ(battle->gameProgressText->text, GameManager::ProgressText(share));
    EXPECT_TRUE(battle->gameProgressText->gameObject()->activeInHierarchy());

    // A share of 0 still writes the text but does not bring it back.
    battle->gameProgressText->gameObject()->SetActive(false);
    battle->OnProgressChanged(0.0f);
    EXPECT_EQ(battle->gameProgressText->text, "0%");
    EXPECT_FALSE(battle->gameProgressText->gameObject()->activeSelf());
    battle->OnProgressChanged(0.999f);
    EXPECT_EQ(battle->gameProgressText->text, "99%");
    EXPECT_TRUE(battle->gameProgressText->gameObject()->activeSelf());
}

TEST_F(BattleEnd, HitPointsGoneOpenTheLoserDialogOneSecondLater) {
    StartAt(1);
    player->hp = 2;  // two arrivals end it
    ASSERT_TRUE(SoundManager::Instance->bgmSource->isPlaying());
    Until([&] { return player->HP() <= 0; }, 100.0f);
    ASSERT_EQ(player->HP(), 0);
    EXPECT_EQ(deaths, 2);
    Seconds(0.9f);
    EXPECT_FALSE(Open(ui->loserDialog));
    Seconds(0.2f);
    ASSERT_TRUE(Open(ui->loserDialog));
    EXPECT_FALSE(SoundManager::Instance->bgmSource->isPlaying());
    EXPECT_FALSE(GameData::canMove);
    // Back to 1 at once for the button delay; the zombies are held instead.
    EXPECT_FLOAT_EQ(scene->time().timeScale, 1.0f);
    EXPECT_TRUE(waves->isPause);
    const float left = waves->GameProgress();
    EXPECT_EQ(loser->text->text, LoserDialog::SurplusText(left, false));
    EXPECT_FLOAT_EQ(loser->slider->value(), left);
    EXPECT_GT(host.CountOf("UMOnEvent"), 0u);

    // The revive at once, the ways out after 2 s.
    EXPECT_TRUE(Shown(loser->resurgence));
    EXPECT_FALSE(Shown(loser->continueGame));
    Seconds(1.7f);  // the dialog has been open for about 1.8 s
    EXPECT_FALSE(Shown(loser->continueGame));
    Seconds(0.4f);
    EXPECT_TRUE(Shown(loser->continueGame));
    EXPECT_TRUE(Shown(loser->upWeapon));

    // Leaving: an interstitial and the start screen, the level unchanged.
    const std::size_t adsBefore = host.CountOf("showIntAd");
    ASSERT_TRUE(loser->continueGame->Press());
    EXPECT_EQ(host.CountOf("showIntAd"), adsBefore + 1);
    EXPECT_FALSE(Open(ui->loserDialog));
    EXPECT_TRUE(ui->startUI->activeInHierarchy());
    EXPECT_FALSE(ui->gameUI->activeInHierarchy());
    EXPECT_EQ(LevelManager::Instance->CurLevel(), 1);
    EXPECT_EQ(GameData::playerInfo.unlockLevel, 1);
    EXPECT_FLOAT_EQ(scene->time().timeScale, 1.0f);
}

TEST_F(BattleEnd, ADeadPlayerCannotPass) {
    StartAt(1);
    Seconds(1.0f);
    player->hp = 0;
    // The director finds the level done: the zombies on the field are the
    // last of it, and they all die now.
    const std::vector<Zombie*> field = waves->zombies.Snapshot();
    ASSERT_FALSE(field.empty());
    waves->deathZombieCount = LevelManager::Instance->GetLevel()->CountTotal() - static_cast<int>(field.size());
    bool passed = false;
    Connection pass = waves->passLevel.Connect([&] { passed = true; });
    for (Zombie* z : field) z->CurHP(0);
    ASSERT_TRUE(passed);
    EXPECT_FLOAT_EQ(scene->time().timeScale, 1.0f);  // no pass animation
    Seconds(5.0f);
    EXPECT_FALSE(Open(ui->winDialog));
    EXPECT_EQ(LevelManager::Instance->CurLevel(), 1);
}

TEST_F(BattleEnd, KillingEveryZombieOpensTheWinDialogAndNextLevelStartsTheNextBattle) {
    StartAt(4);
    const int levelCoin = LevelManager::Instance->GetLevel()->levelCoin;
    const int coinsBefore = GameData::playerInfo.playerCoins;
    ASSERT_EQ(SceneChangeManager::Instance->ActiveEnvironment(), Environment(4));
    // Shot down as they appear: nobody reaches the post.
    bool animating = false;
    Until(
        [&] {
            for (Zombie* z : waves->zombies.Snapshot()) {
                if (z->CurHP() > 0) z->CurHP(0);
            }
            if (scene->time().timeScale == 0.5f) animating = true;
            return Open(ui->winDialog);
        },
        300.0f);
    ASSERT_TRUE(Open(ui->winDialog));
    EXPECT_TRUE(animating);  // the pass zoom ran at half speed first
    EXPECT_LE(Camera::Main()->fieldOfView, 30.0f);
    EXPECT_EQ(player->HP(), 10);
    EXPECT_EQ(LevelManager::Instance->CurLevel(), 5);
    EXPECT_EQ(GameData::playerInfo.unlockLevel, 5);
    EXPECT_EQ(GameData::playerInfo.playerCoins, coinsBefore + levelCoin);
    PlayerInfo saved = save.store().Get(GameData::PlayerString, PlayerInfo{});
    EXPECT_EQ(saved.unlockLevel, 5);
    EXPECT_EQ(win->defeat->text, std::to_string(levelCoin));
    EXPECT_EQ(win->total->text, std::to_string(levelCoin));
    EXPECT_FLOAT_EQ(scene->time().timeScale, 1.0f);

    const Text* hudLevel = scene->Find("Canvas/UIManager/GamePanel/HUD/levelText")->GetComponent<Text>();
    auto hudShowsLevel = [&] { return hudLevel->text; };
    EXPECT_EQ(hudShowsLevel(), "LEVEL 4") << "behind the win dialog, the level just passed";

    EXPECT_FALSE(Shown(win->nextLevel));
    EXPECT_FALSE(win->nextLevel->Press());
    Seconds(2.1f);
    EXPECT_EQ(hudShowsLevel(), "LEVEL 4");
    ASSERT_TRUE(Shown(win->nextLevel));
    EXPECT_TRUE(Shown(win->startGameButton));
    ASSERT_TRUE(win->nextLevel->Press());
    EXPECT_FALSE(Open(ui->winDialog));
    EXPECT_TRUE(ui->gameUI->activeInHierarchy());
    EXPECT_FLOAT_EQ(Camera::Main()->fieldOfView, 60.0f);
    EXPECT_TRUE(GameData::canMove);
    // Level 5 is the first of the second environment.
    EXPECT_EQ(SceneChangeManager::Instance->ActiveEnvironment(), Environment(5));
    EXPECT_NE(SceneChangeManager::Instance->ActiveEnvironment(), Environment(4));
    Seconds(1.0f);
    EXPECT_EQ(waves->currentNumber, 1);  // the next level's first wave is out
    EXPECT_EQ(hudShowsLevel(), "LEVEL 5");
}

TEST_F(BattleEnd, AReviveWithNothingLeftPassesTheLevelASecondLater) {
    StartAt(1);
    player->hp = 1;
    Until([&] { return Open(ui->loserDialog); }, 100.0f);
    ASSERT_TRUE(Open(ui->loserDialog));
    for (Zombie* z : waves->zombies.Snapshot()) z->CurHP(0);
    ASSERT_TRUE(waves->zombies.empty());
    loser->Resurgence();
    EXPECT_FALSE(Open(ui->loserDialog));
    EXPECT_EQ(player->HP(), 10);
    Seconds(0.9f);
    EXPECT_FALSE(Open(ui->winDialog));
    Seconds(0.2f);
    EXPECT_TRUE(Open(ui->winDialog));
    EXPECT_EQ(LevelManager::Instance->CurLevel(), 2);
}

TEST_F(BattleEnd, AReviveWithZombiesLeftLetsTheBattleGoOn) {
    StartAt(1);
    player->hp = 1;
    Until([&] { return Open(ui->loserDialog); }, 100.0f);
    ASSERT_TRUE(Open(ui->loserDialog));
    ASSERT_FALSE(waves->zombies.empty());
    ASSERT_TRUE(loser->resurgence->Press());
    EXPECT_EQ(host.CountOf("showRwAd"), 1u);
    EXPECT_TRUE(Open(ui->loserDialog));  // until the video is watched
    auto* helper = scene->Find("AndroidHelper")->GetComponent<AndroidHelper>();
    ASSERT_TRUE(helper->Receive("AdCompleteCallback"));
    EXPECT_FALSE(Open(ui->loserDialog));
    EXPECT_EQ(player->HP(), 10);
    EXPECT_FALSE(waves->isPause);
    EXPECT_TRUE(GameData::canMove);
    Seconds(3.0f);
    EXPECT_FALSE(Open(ui->winDialog));
    EXPECT_EQ(LevelManager::Instance->CurLevel(), 1);
}


// A phone that answers one video twice: the revive it paid for heals once.
TEST_F(BattleEnd, ASecondAnswerForTheReviveVideoHealsNothing) {
    StartAt(1);
    player->hp = 1;
    Until([&] { return Open(ui->loserDialog); }, 100.0f);
    ASSERT_TRUE(loser->resurgence->Press());
    auto* helper = scene->Find("AndroidHelper")->GetComponent<AndroidHelper>();
    ASSERT_TRUE(helper->Receive("AdCompleteCallback"));
    ASSERT_EQ(player->HP(), 10);
    player->SubHP(4, HurtType::WeaponHurt);
    ASSERT_EQ(player->HP(), 6);
    helper->Receive("AdCompleteCallback");
    EXPECT_EQ(player->HP(), 6);
    EXPECT_TRUE(Log::Contains(LogLevel::Debug, "AdCompleteCallback is null"));
}

// Kills every zombie as it appears until the win dialog opens.
#define KILL_UNTIL_WON()                                                 \
    Until(                                                               \
        [&] {                                                            \
            for (Zombie* z : waves->zombies.Snapshot()) {                \
                if (z->CurHP() > 0) z->CurHP(0);                         \
            }                                                            \
            return Open(ui->winDialog);                                  \
        },                                                               \
        600.0f)

// A death that empties the field starts the next wave at once, which may take
// the dead zombie's copy straight from the pool again: it must come back
// with its listeners, or it walks on undying and the battle never ends.
TEST_F(BattleEnd, AZombieTakenAgainInItsOwnDeathStillDies) {
    for (int level = 1; level <= 4; ++level) {  // level 3 met it before the mend
        SCOPED_TRACE("level " + std::to_string(level));
        TearDown();
        SetUp();
        save.Reopen();
        alive.clear();  // copies of the last scene may sit at the same addresses
        StartAt(level);
        int undying = 0;
        // Shot one at a time, the last of a wave last: its death starts the next wave.
        Until(
            [&] {
                for (Zombie* z : waves->zombies.Snapshot()) {
                    if (z->deathEvent.Empty()) ++undying;
                }
                // Only once the wave is all out, so the last death starts the next one at once.
                auto live = waves->zombies.Snapshot();
                if (waves->canCreate && !live.empty() && live.front()->CurHP() > 0) live.front()->CurHP(0);
                return Open(ui->winDialog);
            },
            900.0f);
        EXPECT_EQ(undying, 0);
        EXPECT_TRUE(Open(ui->winDialog));
    }
}

// Whether shot one by one or let through to the post, every zombie on the
// field holds the listeners of its own life, no more and no fewer: its own
// death handler and the wave director's.
TEST_F(BattleEnd, EveryZombieOnTheFieldHoldsExactlyTheListenersOfItsLife) {
    for (int level = 1; level <= 4; ++level) {
        for (bool shoot : {true, false}) {
            SCOPED_TRACE("level " + std::to_string(level) + (shoot ? " shot" : " let through"));
            TearDown();
            SetUp();
            save.Reopen();
            alive.clear();
            StartAt(level);
            int wrong = 0;
            Until(
                [&] {
                    for (Zombie* z : waves->zombies.Snapshot()) {
                        if (z->deathEvent.Count() != 2u) ++wrong;
                        if (z->IsDead()) ++wrong;
                    }
                    auto live = waves->zombies.Snapshot();
                    if (shoot && waves->canCreate && !live.empty()) live.front()->CurHP(0);
                    return Open(ui->winDialog) || Open(ui->loserDialog);
                },
                900.0f);
            EXPECT_EQ(wrong, 0);
            EXPECT_TRUE(Open(ui->winDialog) || Open(ui->loserDialog)) << "the level ended";
        }
    }
}

TEST_F(BattleEnd, ASavedLevelPastTheTablePlaysTheLastLevel) {
    const int last = static_cast<int>(ResourceManager::GetAllLevelConfig().levelInfos.size());
    StartAt(last + 1);
    EXPECT_EQ(LevelManager::Instance->CurLevel(), last);
    ASSERT_NE(LevelManager::Instance->GetLevel(), nullptr);
    Seconds(3.0f);
    EXPECT_GE(waves->currentNumber, 1);
    EXPECT_FALSE(waves->zombies.empty());
    EXPECT_FALSE(Log::Contains(LogLevel::Error, "result is nul"));
    KILL_UNTIL_WON();
    EXPECT_TRUE(Open(ui->winDialog));
}

TEST_F(BattleEnd, AfterTheLastLevelTheLastLevelIsPlayedAgain) {
    const int last = static_cast<int>(ResourceManager::GetAllLevelConfig().levelInfos.size());
    StartAt(last);
    KILL_UNTIL_WON();
    ASSERT_TRUE(Open(ui->winDialog));
    EXPECT_EQ(LevelManager::Instance->CurLevel(), last);
    EXPECT_EQ(GameData::playerInfo.unlockLevel, last + 1);  // the last level counts as passed
    Seconds(2.1f);
    ASSERT_TRUE(win->nextLevel->Press());
    Seconds(3.0f);
    EXPECT_EQ(LevelManager::Instance->CurLevel(), last);
    EXPECT_FALSE(waves->zombies.empty());
    KILL_UNTIL_WON();
    EXPECT_TRUE(Open(ui->winDialog));
    EXPECT_FALSE(Log::Contains(LogLevel::Error, "result is nul"));
}

TEST_F(BattleEnd, CoinsStopAtTheLargestValueTheSaveHolds) {
    StartAt(4, 2147483600);
    KILL_UNTIL_WON();
    ASSERT_TRUE(Open(ui->winDialog));
    EXPECT_EQ(GameData::playerInfo.playerCoins, 2147483647);
    EXPECT_EQ(save.store().Get(GameData::PlayerString, PlayerInfo{}).playerCoins, 2147483647);
}

// The coin counter tells what the save holds: after the win, and back on the
// start screen after the triple reward of a video.
TEST_F(BattleEnd, TheCounterShowsTheSavedCoinsAfterAWinAndAfterTheTripleReward) {
    StartAt(4, 100);
    KILL_UNTIL_WON();
    ASSERT_TRUE(Open(ui->winDialog));
    CoinManager& coins = *CoinManager::Instance;
    EXPECT_EQ(coins.CoinNumber(), GameData::playerInfo.playerCoins);
    EXPECT_GT(coins.CoinNumber(), 100);
    ASSERT_TRUE(win->tripleButton->Press());
    auto* helper = scene->Find("AndroidHelper")->GetComponent<AndroidHelper>();
    ASSERT_TRUE(helper->Receive("AdCompleteCallback"));
    ASSERT_TRUE(ui->startUI->activeInHierarchy());
    const int saved = save.store().Get(GameData::PlayerString, PlayerInfo{}).playerCoins;
    EXPECT_EQ(saved, GameData::playerInfo.playerCoins);
    EXPECT_EQ(coins.CoinNumber(), saved);
    EXPECT_EQ(coins.coinText->text, CoinText::Shorten(std::to_string(saved)));
}

}  // namespace
}  // namespace zp
