/*
 * Runs battles and the start screen on the real scene from a save written to the store, and checks
 * what the player would see. The first fixture starts a battle and presses HUD buttons; a boost
 * then takes over the player, its clock runs down as frames pass, and the tests read the player,
 * the weapons, the HUD texts and the log. The second fixture stays on the start screen, where the
 * level and the tutorial flags decide what its buttons do. In both, the save must be stored before
 * the scene starts, and pointers into the scene are fetched again after each new start.
 */
#include "player/PlayerBuff.h"

#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "data/GameData.h"
#include "data/PlayerInfo.h"
#include "flow/HardlevelShow.h"
#include "flow/UIManager.h"
#include "host/AndroidHelper.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/physics/Collider.h"
#include "platform/render/Camera.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIInput.h"
#include "player/BottomUI.h"
#include "player/HudReadout.h"
#include "player/Player.h"
#include "player/UIButtons.h"
#include "player/UIShootMode.h"
#include "player/Weapon.h"
#include "player/WeaponBuff.h"
#include "player/killStreak.h"
#include "presentation/SoundManager.h"
#include "shop/WeaponManager.h"
#include "shop/WeaponSelect.h"
#include "support/GameFixture.h"

namespace zp {
namespace {

constexpr Vector2 kField{900, 420};  // a free place of the battle screen

// A battle on the real scene from a save at `level` with the handgun and
// the shotgun (or the flame weapon) handed out.
class Boosts : public testing::GameFixture {
protected:
    // Order matters here: the save and the random seed come first, then the scene starts from
    // them, and Player::Instance is read only after the start button has begun the battle. The
    // sound listener is connected before that press, so `played` may already hold sounds when a
    // test begins; clear it before comparing.
    void StartAt(int level, int shotgun = 1001) {
        PlayerInfo info(101, 0, level, shotgun, 1014, 1007, false, false, true, 0);
        info.guidance.startGame = info.guidance.pistol = info.guidance.shotgun = true;
        save.store().Set(GameData::PlayerString, info);
        Random::Seed(9);
        Start();
        ui = UIManager::Instance;
        sounds = SoundManager::operationPlayed.Connect([this](const std::string& name) { played.push_back(name); });
        Press("Canvas/UIManager/StartPanel/WeaponSelect/UIButtons/startGame");
        player = Player::Instance;
        Frames(2);
    }

    // A missing path is reported by name and null is returned. The helpers below use the result at
    // once, so the paths must match the scene's object names exactly.
    GameObject* Object(const std::string& path) {
        GameObject* object = scene->Find(path);
        EXPECT_NE(object, nullptr) << path;
        return object;
    }
    void Press(const std::string& path) { Object(path)->GetComponent<Button>()->Press(); }
    void PressHud(const std::string& name) { Press("Canvas/UIManager/GamePanel/HUD/" + name); }
    // Counts 60 frames to the second and rounds to the nearest frame, so 14.9 s is 894 frames and
    // 0.2 s is 12. Without the added half, a product just under a whole number would lose a frame.
    void Seconds(float s) { Frames(static_cast<int>(s * 60.0f + 0.5f)); }
    void Answer(const char* message) { AndroidHelper::Instance->Receive(message); }
    // True only when all three buttons can be pressed. A false result therefore proves that at
    // least one is off, not that all of them are.
    bool BoostButtonsUsable() const {
        return ui->gateling->interactable && ui->protectiveScreen->interactable && ui->power->interactable;
    }
    HudReadout& Readout() { return *Object("Canvas/UIManager/GamePanel/HUD")->GetComponent<HudReadout>(); }

    UIManager* ui = nullptr;
    Player* player = nullptr;
    Connection sounds;
    std::vector<std::string> played;
};

TEST_F(Boosts, TheShieldTakesNoHurtForFifteenSecondsButStillEndsTheStreak) {
    StartAt(3);
    PressHud("protectiveScreen");
    EXPECT_EQ(player->playerBuff, &ShieldBuff::Instance);
    EXPECT_TRUE(Log::Contains(LogLevel::Debug, "OnShield"));
    EXPECT_TRUE(Log::Contains(LogLevel::Debug, "Enter : ShieldBuff "));
    EXPECT_FALSE(BoostButtonsUsable());
    EXPECT_TRUE(player->invincibleEffect->activeSelf());
    EXPECT_TRUE(GameData::playerInfo.fristShield);
    EXPECT_TRUE(save.store().Get(GameData::PlayerString, PlayerInfo()).fristShield) << "the free use is spent for good";

    // The streak is set to 3 by hand so that its drop to -1 shows. The hit is swallowed as far as
    // hit points go, yet it still counts as being hit for the streak.
    const int hp = player->HP();
    player->killStreak->killNumber = 3;
    player->SubHP(3, HurtType::WeaponHurt);
    EXPECT_EQ(player->HP(), hp);
    EXPECT_EQ(player->killStreak->killNumber, -1);

    // The two waits bracket the 15 s end: 894 frames leave the shield up, and 12 more bring the
    // total to 15.1 s, just past it.
    Seconds(14.9f);
    EXPECT_EQ(player->playerBuff, &ShieldBuff::Instance);
    EXPECT_GT(player->invincibleBuffImage->fillAmount(), 0.0f);
    Seconds(0.2f);
    EXPECT_EQ(player->playerBuff, &NullBuff::Instance);
    EXPECT_TRUE(BoostButtonsUsable());
    EXPECT_FALSE(player->invincibleEffect->activeSelf());
    EXPECT_FLOAT_EQ(player->invincibleBuffImage->fillAmount(), 0.0f);
    // The same hit as before now costs its 3 points, which shows that the shield alone held it
    // back.
    player->SubHP(3, HurtType::WeaponHurt);
    EXPECT_EQ(player->HP(), hp - 3);
}

TEST_F(Boosts, TheCountdownEndsOnTheFirstStepPastItsTimeWithItsFillAtZero) {
    StartAt(3);
    PressHud("power");
    Image* fill = player->infiniteEnergyBuffImage.Get();
    EXPECT_FLOAT_EQ(fill->fillAmount(), 1.0f);
    // 20 s are 1000 physics steps: the boost is left on the first step whose
    // summed length is past 20 s.
    int steps = 0;
    // The bound of 1100 steps keeps a boost that never ends from hanging the test; it then fails
    // on the check for NullBuff instead.
    while (player->playerBuff == &EnergyBuff::Instance && steps < 1100) {
        scene->Tick(0.02f);
        ++steps;
    }
    EXPECT_EQ(player->playerBuff, &NullBuff::Instance);
    // The summed float steps may land a little to either side of 20 s, so a few steps around 1000
    // are accepted rather than one exact count.
    EXPECT_GE(steps, 999);
    EXPECT_LE(steps, 1002);
    // One step is 0.02 / 20 = 0.001 of the fill, so the tolerance allows about two steps of error.
    EXPECT_NEAR(fill->fillAmount(), 0.0f, 2e-3f);
}

TEST_F(Boosts, InfiniteEnergyLetsTheSlotWeaponsFireForNothingThenTheySpendAgain) {
    StartAt(3);
    // In repeater mode a finger on the field is enough to fire; single shot would also want a
    // zombie under the crosshair, and there is none here.
    player->uiShootMode->ShootMode(ShootMode::RepeaterShot);
    PressHud("power");
    for (const Ref<Weapon>& weapon : player->weapons) EXPECT_EQ(weapon->weaponBuff, &WeaponEnergyBuff::Instance);
    EXPECT_TRUE(player->infiniteEnergyEffect->activeSelf());
    Weapon* rifle = player->GetCurWeapon();
    const int full = rifle->curBulletCount;
    UIInput& input = UIInput::For(*scene);
    input.Down(kField, 1);
    Seconds(1.0f);
    EXPECT_EQ(rifle->curBulletCount, full);
    input.Up(1);
    // With the second of firing above, this makes 20.2 s since the press, just past the boost's 20
    // s.
    Seconds(19.2f);
    EXPECT_EQ(player->playerBuff, &NullBuff::Instance);
    EXPECT_FALSE(player->infiniteEnergyEffect->activeSelf());
    for (const Ref<Weapon>& weapon : player->weapons) EXPECT_EQ(weapon->weaponBuff, &WeaponNullBuff::Instance);
    // The same one-second press again, now without the boost. It has to lower the count, or the
    // unchanged count above would prove nothing about free shots.
    input.Down(kField, 1);
    Seconds(1.0f);
    input.Up(1);
    EXPECT_LT(rifle->curBulletCount, full);
}

TEST_F(Boosts, TheRotaryGunTakesOverInRepeaterModeAndHandsBackTheSlotHeldBefore) {
    struct Case {
        int shotgun;
        int slot;
        ShootMode after;
    };
    // The handgun comes back in single shot, the flame weapon in repeater mode.
    const Case cases[] = {{1001, 1, ShootMode::SingleShot}, {1005, 2, ShootMode::RepeaterShot}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shotgun);
        // Each round needs a battle of its own with another weapon in the save, so the running
        // scene is taken down and released before StartAt builds the next one.
        TearDown();
        scene.reset();
        StartAt(3, c.shotgun);
        // The slot is chosen before the boost because the boost remembers the one held at the
        // press: slot 1 in the first round, slot 2 in the second.
        player->Select(c.slot);
        PressHud("gateling");
        EXPECT_EQ(player->Select(), Player::kRotarySlot);
        EXPECT_EQ(player->GetCurWeapon()->id, WeaponManager::kRotaryGunID);
        EXPECT_EQ(player->uiShootMode->ShootMode(), ShootMode::RepeaterShot);
        EXPECT_EQ(GatlingBuff::previousIndex, c.slot);
        Seconds(10.1f);
        EXPECT_EQ(player->playerBuff, &NullBuff::Instance);
        EXPECT_EQ(player->Select(), c.slot);
        EXPECT_EQ(player->uiShootMode->ShootMode(), c.after);
    }
}

TEST_F(Boosts, ALaterUseNeedsAVideoAndStartsOnlyWhenItCompletes) {
    StartAt(3);
    // Uses up the free shield and waits it out, so that the next press is the first one that has
    // to be paid for with a video.
    PressHud("protectiveScreen");
    Seconds(15.2f);
    ASSERT_EQ(player->playerBuff, &NullBuff::Instance);
    // Clearing the record makes the count below cover this one press. Asking for the video must
    // not start the boost by itself; only the completion message does.
    host.calls.clear();
    PressHud("protectiveScreen");
    ASSERT_EQ(host.CountOf("showRwAd"), 1u);
    EXPECT_EQ(host.calls.back(), (RecordingHost::CallRecord{"showRwAd", {"fhz_video"}}));
    EXPECT_EQ(player->playerBuff, &NullBuff::Instance);
    Answer("AdCloseCallback");
    EXPECT_EQ(player->playerBuff, &NullBuff::Instance) << "a closed video gives nothing";
    PressHud("protectiveScreen");
    Answer("AdCompleteCallback");
    EXPECT_EQ(player->playerBuff, &ShieldBuff::Instance);
    // The other two boosts are still free, and each pays once.
    PressHud("power");
    // The refused press must not use up the free energy boost either: the last case below still
    // expects its first press to ask for no video.
    EXPECT_EQ(player->playerBuff, &ShieldBuff::Instance) << "no boost over another";
    struct Case {
        const char* button;
        const char* video;
        const PlayerBuff* buff;
    };
    const Case cases[] = {{"gateling", "dj_video", &GatlingBuff::Instance}, {"power", "kt_video", &EnergyBuff::Instance}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        // 20.2 s outlasts the longest of the boosts, so one wait serves whichever is running: the
        // shield in the first round, the rotary gun in the second.
        Seconds(20.2f);
        ASSERT_EQ(player->playerBuff, &NullBuff::Instance);
        host.calls.clear();
        PressHud(c.button);  // free
        EXPECT_EQ(player->playerBuff, c.buff);
        EXPECT_EQ(host.CountOf("showRwAd"), 0u);
        Seconds(20.2f);
        PressHud(c.button);  // after a video
        EXPECT_EQ(host.calls.back(), (RecordingHost::CallRecord{"showRwAd", {c.video}}));
        Answer("AdCompleteCallback");
        EXPECT_EQ(player->playerBuff, c.buff);
    }
}

TEST_F(Boosts, EnablingTheButtonBarAgainAndAgainLeavesOneHandlerPerButton) {
    StartAt(3);
    auto* bar = Object("Canvas/UIManager/GamePanel/HUD/BottomUI")->GetComponent<BottomUI>();
    // Each round runs the bar's disable and enable once. If enabling added handlers that disabling
    // did not take away, they would pile up here and one press would be answered several times.
    for (int i = 0; i < 3; ++i) {
        bar->SetEnabled(false);
        bar->SetEnabled(true);
    }
    Log::Clear();
    PressHud("protectiveScreen");
    int entered = 0;
    // Only lines that read exactly "OnShield" count, so the line logged on entering the buff does
    // not. The log was cleared just before the press, which leaves one line for each handler that
    // ran.
    for (const LogLine& line : Log::Lines()) entered += line.text == "OnShield" ? 1 : 0;
    EXPECT_EQ(entered, 1);
}

TEST_F(Boosts, TheHudShowsThePricesTheTimeLeftAndTheLevel) {
    StartAt(3);
    HudReadout& readout = Readout();
    Frames(1);
    EXPECT_EQ(readout.levelText->text, "LEVEL 3");
    // Entry 1 is the shield's, as the press below shows. Entry 0 belongs to another boost and must
    // still read FREE at the end, since each boost keeps its own free use.
    HudReadout::Boost& shield = readout.boosts[1];
    EXPECT_EQ(shield.price->text, "FREE");
    PressHud("protectiveScreen");
    Frames(1);
    EXPECT_EQ(shield.price->text, "ON");
    EXPECT_EQ(shield.timeLeft->text, "15");
    Seconds(5.0f);
    EXPECT_EQ(shield.timeLeft->text, "10");
    // About 15.2 s have now passed since the press. The boost is over, the time label is blank
    // again, and the price shows that the next use costs a video.
    Seconds(10.2f);
    EXPECT_EQ(shield.price->text, "VIDEO");
    EXPECT_EQ(shield.timeLeft->text, "");
    EXPECT_EQ(readout.boosts[0].price->text, "FREE");
}

TEST_F(Boosts, OnAChineseSystemTheHudsOwnTextsAreChinese) {
    // The language is chosen before the scene starts, so the HUD fills its texts with it from the
    // first frame.
    GameData::SetLanguage("zh_CN.UTF-8");
    StartAt(3);
    HudReadout& readout = Readout();
    Frames(1);
    EXPECT_EQ(readout.levelText->text, "第3关");
    HudReadout::Boost& shield = readout.boosts[1];
    EXPECT_EQ(shield.price->text, "免费");
    PressHud("protectiveScreen");
    Frames(1);
    EXPECT_EQ(shield.price->text, "生效中");
    Seconds(15.2f);
    EXPECT_EQ(shield.price->text, "视频");
    // The language is static in GameData and outlives this scene, so it is not left on Chinese for
    // tests that run later in the same process. The checks above are EXPECTs, so a failed one
    // still lets this line run.
    GameData::SetLanguage("");
}

TEST_F(Boosts, LostHitPointsFlashTheScreenEdgeAndShakeThePictureBriefly) {
    StartAt(3);
    HudReadout& readout = Readout();
    Frames(1);
    EXPECT_FALSE(readout.hurtFlash->enabled());
    // Taken before the hit to compare with afterwards. The shake lives in shakeOffset, apart from
    // the camera object's position, so the line of aim stays where it was while the picture moves.
    const Vector3 camera = Camera::Main()->gameObject()->position();
    player->SubHP(1, HurtType::WeaponHurt);
    Frames(2);
    EXPECT_TRUE(readout.hurtFlash->enabled());
    EXPECT_GT(Camera::Main()->shakeOffset.Magnitude(), 0.0f);
    EXPECT_EQ(Camera::Main()->gameObject()->position(), camera) << "aiming never shakes";
    Seconds(0.6f);
    EXPECT_FALSE(readout.hurtFlash->enabled());
    EXPECT_EQ(Camera::Main()->shakeOffset, Vector3::Zero());
    // Hit points coming back (a new battle, a revive) flash nothing.
    player->RestHP();
    // One lost point has just come back. A readout that reacted to every change of the hit points,
    // not just to losses, would flash here.
    Frames(2);
    EXPECT_FALSE(readout.hurtFlash->enabled());
}

TEST_F(Boosts, TheSlotButtonsSwitchWeaponsWhenTheSlotsHoldThem) {
    StartAt(3);
    // The battle begins with the rifle, so the first press is already a real switch. The last
    // entry goes back to a slot used before and leaves the pistol in hand for the image checks
    // after the loop.
    const std::pair<const char*, int> presses[] = {
        {"pistolButton", 1014}, {"shotgunButton", 1001}, {"rifleButton", 1007}, {"pistolButton", 1014}};
    for (const auto& [button, id] : presses) {
        played.clear();
        PressHud(button);
        EXPECT_EQ(player->GetCurWeapon()->id, id) << button;
        EXPECT_TRUE(player->GetCurWeapon()->gameObject()->activeSelf());
        // Compares the whole list, so a second sound from one press would fail as surely as a
        // missing one.
        EXPECT_EQ(played, std::vector<std::string>{"PlayUIButton"});
    }
    EXPECT_TRUE(player->pistolImage->enabled());
    EXPECT_FALSE(player->rifleImage->enabled());

    // An empty slot: its button is not shown and selecting it does nothing.
    GameData::playerInfo.selectHandgunID = 0;
    // Fills the slots again from playerInfo, which leaves the handgun's slot empty. Slot 0 is then
    // selected so that a refused ShowHandGun shows as an unchanged index, and the frame lets the
    // HUD hide the button.
    WeaponManager::Instance->InitWeapon();
    player->Select(0);
    Frames(1);
    EXPECT_FALSE(Object("Canvas/UIManager/GamePanel/HUD/pistolButton")->activeSelf());
    player->ShowHandGun();
    EXPECT_EQ(player->Select(), 0);
}

TEST_F(Boosts, AWeaponHandedOutGoesIntoItsSlotAndIsSaved) {
    StartAt(3);
    player->OnUnlockWeapon(1015, WeaponType::HighHurt);
    // Stops the test if the slot is empty, since the next lines read through it. The weapon must
    // carry the attack of its level, not merely the right id.
    ASSERT_TRUE(player->weapons[1]);
    EXPECT_EQ(player->weapons[1]->id, 1015);
    EXPECT_EQ(player->weapons[1]->attack, WeaponManager::GetLevelWeaponInfo(1015).attack);
    // Read back from the store rather than from memory, so the choice is shown to be written at
    // the moment of unlocking.
    const PlayerInfo saved = save.store().Get(GameData::PlayerString, PlayerInfo());
    EXPECT_EQ(saved.selectHandgunID, 1015);
    EXPECT_TRUE(GameData::HaveWeapon(1015));
    PressHud("pistolButton");
    EXPECT_EQ(player->GetCurWeapon()->id, 1015);
}

TEST_F(Boosts, AnEmptyWeaponOnAZombieRisesOneHintAtATimeAtMostEveryHalfSecond) {
    StartAt(3);
    Weapon* rifle = player->GetCurWeapon();
    GameObject* container = Object("Canvas/NotPower");
    // The player's own aiming stands still; this test aims by hand.
    GameData::canMove = false;
    int hints = 0;
    std::size_t mostAtOnce = 0;
    // 90 frames are 1.5 s. The hints come at about 0.5 s and 1.1 s; a third would be due near 1.7
    // s, after the loop, so the second is still up for the checks that follow.
    for (int frame = 0; frame < 90; ++frame) {
        // Emptied again every frame because a weapon refills with time, and a single unit of
        // energy would end the condition for the hint.
        rifle->curBulletCount = 0;
        RaycastHit onZombie;
        onZombie.collider = Object("GameManager")->GetComponent<Collider>();
        onZombie.distance = 10;
        // Counted right before and right after the call, with no frame between, so a hint going
        // back to the pool cannot hide a new one.
        const std::size_t before = container->childCount();
        player->GunsightAction(onZombie);
        if (container->childCount() > before) ++hints;
        mostAtOnce = std::max(mostAtOnce, container->childCount());
        Frames(1);
    }
    // A second and a half of aiming: at 0.5 s, and once that one has risen
    // and gone back (0.6 s later).
    EXPECT_EQ(hints, 2);
    EXPECT_EQ(mostAtOnce, 1u) << "never two copies over each other";
    ASSERT_GT(container->childCount(), 0u);
    GameObject* hint = container->GetChild(0);
    EXPECT_GT(hint->localPosition().y, 0.0f) << "it rises";
    // Nothing calls GunsightAction by hand any more, so no new hint follows, and 0.7 s is longer
    // than the 0.6 s one hint takes.
    Seconds(0.7f);
    EXPECT_EQ(container->childCount(), 0u) << "and goes back to the pool";
}

// Brings up the start screen and leaves it there, with no battle begun. The tutorial flags are
// arguments because they, with the level, decide which category buttons answer.
class StartScreen : public testing::GameFixture {
protected:
    void StartAt(int level, bool guideDone, bool pistol = false, bool shotgun = false) {
        PlayerInfo info(101, 0, level, 1001, 1014, 1007, false, false, true, 0);
        info.guidance.startGame = guideDone;
        info.guidance.pistol = pistol;
        info.guidance.shotgun = shotgun;
        save.store().Set(GameData::PlayerString, info);
        Start();
        Frames(1);
    }
    Button* Category(const char* name) {
        return scene->Find(std::string("Canvas/UIManager/StartPanel/WeaponSelect/UIButtons/") + name)
            ->GetComponent<Button>();
    }
};

TEST_F(StartScreen, TheHardLevelBadgeShowsOnMultiplesOfFiveAboveFifteen) {
    // 15 and 5 are multiples of five but not above fifteen, and 21 is above it but no multiple;
    // only 20 and 25 meet both conditions. The badge and IsHard are checked side by side so that
    // the screen and the rule cannot drift apart.
    const std::pair<int, bool> cases[] = {{15, false}, {20, true}, {21, false}, {25, true}, {5, false}};
    for (const auto& [level, hard] : cases) {
        SCOPED_TRACE(level);
        TearDown();
        StartAt(level, true);
        GameObject* badge = scene->Find("Canvas/UIManager/StartPanel/hardImage");
        EXPECT_EQ(badge->activeSelf(), hard);
        EXPECT_EQ(HardlevelShow::IsHard(level), hard);
    }
}

TEST_F(StartScreen, CategoryButtonsOpenTheirListOnceTheTutorialAllowsAndCloseOnASecondPress) {
    StartAt(3, false);
    WeaponSelect* screen = WeaponSelect::Instance;
    Category("fusillade")->Press();
    EXPECT_EQ(screen->SelectType(), SelectType::Null) << "not before the first battle's guide";

    // Level 2, where the tutorial would hand the shotgun out (from level 3 on
    // the shotgun is unlocked by the level passed, and that opens its list).
    TearDown();
    // The store outlives TearDown. StartAt writes the player's save anew but not the weapon list,
    // so the list is removed by hand before level 2 starts.
    save.store().Remove(GameData::WeaponList);  // what level 3 unlocked above
    StartAt(2, true);
    // Each start builds a new screen, so the instance is fetched again; the earlier pointer
    // belongs to the scene that was taken down.
    screen = WeaponSelect::Instance;
    Category("meleeAttackGroup")->Press();
    EXPECT_EQ(screen->SelectType(), SelectType::Null) << "the shotgun not before the tutorial hands it out";
    Category("fusillade")->Press();
    EXPECT_EQ(screen->SelectType(), SelectType::Fusillade);
    EXPECT_EQ(screen->selectWeaponID, 1007);
    Category("fusillade")->Press();
    EXPECT_EQ(screen->SelectType(), SelectType::Null);

    TearDown();
    StartAt(3, true, true, true);
    screen = WeaponSelect::Instance;
    Category("singlePointHigh")->Press();
    EXPECT_EQ(screen->SelectType(), SelectType::SinglePointHigh);
    EXPECT_EQ(screen->selectWeaponID, 1014);
    // Pressed while the handgun list is still open: another category's button switches straight to
    // its own list, and only a second press on the same button closes one.
    Category("meleeAttackGroup")->Press();
    EXPECT_EQ(screen->SelectType(), SelectType::MeleeAttackGroup);
    EXPECT_EQ(screen->selectWeaponID, 1001);
}

TEST_F(StartScreen, TheStartButtonLogsClicksAndBeginsTheBattle) {
    StartAt(3, true);
    std::vector<std::string> played;
    Connection sounds = SoundManager::operationPlayed.Connect([&](const std::string& name) { played.push_back(name); });
    Category("startGame")->Press();
    EXPECT_TRUE(Log::Contains(LogLevel::Debug, "StartGame"));
    // Searches the list instead of comparing all of it, because beginning a battle may play other
    // sounds besides the click.
    EXPECT_NE(std::find(played.begin(), played.end(), "PlayUIButton"), played.end());
    EXPECT_TRUE(UIManager::Instance->gameUI->activeInHierarchy());
}

}  // namespace
}  // namespace zp
