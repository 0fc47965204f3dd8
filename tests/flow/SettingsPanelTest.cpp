/*
 * Works the settings panel through its own buttons and checks that each choice reaches the stored
 * settings, the labels, the sound channels, the screen layout and the aiming. Some tests stay on
 * the start screen, while others store a player record and enter a battle first. To prove that a
 * value was saved, the scene is destroyed, the settings in memory are reset and the store is
 * reopened before the next start. The last test covers how the home message, a hidden window and
 * the toggle act on the pause and on a panel opened over it.
 */
#include "flow/SettingsPanel.h"

#include <string>

#include <gtest/gtest.h>

#include "data/GameData.h"
#include "data/GameSettings.h"
#include "flow/UIManager.h"
#include "host/AndroidHelper.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "support/WholeRecord.h"
#include "platform/core/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIInput.h"
#include "player/Player.h"
#include "player/UIShootMode.h"
#include "presentation/SoundManager.h"
#include "support/GameFixture.h"
#include "waves/MonsterManager.h"

namespace zp {
namespace {

// Callers wrap this in std::string before adding a name, since two C strings cannot be joined with
// +.
constexpr const char* kHud = "Canvas/UIManager/GamePanel/HUD/";

class SettingsPanelTest : public testing::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        // The label checks compare English words such as OFF and LEFT HAND, so the language is
        // fixed before a test starts the scene.
        GameData::SetLanguage("en");
    }
    void TearDown() override {
        GameFixture::TearDown();
        GameData::SetLanguage("");
    }

    // A battle on level 3 (no guide, the waves start at once).
    void StartBattle() {
        PlayerInfo info(101, 0, 3, 0, 0, 1007, false, false, true, 0);
        info.guidance.startGame = true;
        // The record must be stored before Start(), and the seed set before it too, so that the
        // battle draws the same random numbers on every run.
        save.store().Set(GameData::PlayerString, info);
        Random::Seed(5);
        Start();
        Press("Canvas/UIManager/StartPanel/WeaponSelect/UIButtons/startGame");
        Frames(60);
        ASSERT_TRUE(UIManager::Instance->gameUI->activeInHierarchy());
    }

    // A wrong path fails with the path in the message instead of dereferencing null. Each press
    // must also be accepted by the button, so one that is refused fails the test. ASSERT_NE
    // returns from the function it stands in, which is why this helper returns void.
    void Press(const std::string& path, int times = 1) {
        GameObject* object = scene->Find(path);
        ASSERT_NE(object, nullptr) << path;
        for (int i = 0; i < times; ++i) EXPECT_TRUE(object->GetComponent<Button>()->Press()) << path;
    }
    void PressInPanel(const std::string& name, int times = 1) {
        Press("Canvas/UIManager/SettingsPanel/content/Panel/" + name, times);
    }

    // Horizontal place on a screen 1920 wide, whose middle is 960.
    float ScreenX(const std::string& path) const {
        return scene->Find(path)->GetComponent<RectTransform>()->ScreenPosition().x;
    }

    // Looks the instance up on every call, so it is still right after a test replaces the scene.
    // It needs a started scene, because the pointer is dereferenced at once.
    SettingsPanel& panel() const { return *SettingsPanel::Instance; }
};

TEST_F(SettingsPanelTest, EveryButtonTakesEffectAtOnceAndTheNextStartReadsItBack) {
    Start();
    // With nothing chosen yet, the game must run on the default settings, which the presses below
    // count from.
    EXPECT_EQ(Settings::Current(), GameSettings());
    EXPECT_FALSE(panel().IsOpen());
    Press("Canvas/UIManager/StartPanel/settingsButton");
    ASSERT_TRUE(panel().IsOpen());
    EXPECT_EQ(panel().musicValue->text, "100%");

    // Music starts at 100% and loses a tenth with each press, so three presses leave 70%.
    PressInPanel("musicDown", 3);
    PressInPanel("effectsDown");
    PressInPanel("vibrationButton");
    PressInPanel("sensitivityUp", 2);
    PressInPanel("leftHandedButton");
    PressInPanel("frameRateButton");
    PressInPanel("graphicsButton");

    const GameSettings& now = Settings::Current();
    // The values are checked while the panel is still open, so closing it is not what applies
    // them. The float comparison allows for the rounding that repeated steps of a tenth gather.
    EXPECT_FLOAT_EQ(now.musicVolume, 0.7f);
    EXPECT_FLOAT_EQ(now.effectsVolume, 0.9f);
    EXPECT_FALSE(now.vibration);
    EXPECT_FLOAT_EQ(now.aimSensitivity, 1.5f);
    EXPECT_TRUE(now.leftHanded);
    EXPECT_EQ(now.frameRateCap, 30);
    EXPECT_FALSE(now.highGraphics);
    // The sound channels follow at once: the music alone at the music volume.
    SoundManager& sound = *SoundManager::Instance;
    EXPECT_FLOAT_EQ(sound.bgmSource->volume(), 0.7f);
    for (const Ref<AudioSource>* channel : {&sound.actionSource, &sound.uiAuidioSource, &sound.effectSource}) {
        EXPECT_FLOAT_EQ((*channel)->volume(), 0.9f);
    }
    EXPECT_EQ(panel().musicValue->text, "70%");
    EXPECT_EQ(panel().effectsValue->text, "90%");
    EXPECT_EQ(panel().vibrationValue->text, "OFF");
    EXPECT_EQ(panel().sensitivityValue->text, "1.50");
    EXPECT_EQ(panel().leftHandedValue->text, "LEFT HAND");
    EXPECT_EQ(panel().frameRateValue->text, "30 FPS");
    EXPECT_EQ(panel().graphicsValue->text, "LOW");
    PressInPanel("closeButton");
    EXPECT_FALSE(panel().IsOpen());

    // The next start, from the file alone.
    const GameSettings chosen = Settings::Current();
    // The order matters: the scene goes first, then the values in memory, then the store is opened
    // again. Without the reset, the old values could survive in memory and the check would say
    // nothing about the file.
    scene.reset();
    Settings::ResetForNewRun();
    save.Reopen();
    Start();
    EXPECT_EQ(Settings::Current(), chosen);
    EXPECT_FLOAT_EQ(SoundManager::Instance->bgmSource->volume(), 0.7f);
    EXPECT_FLOAT_EQ(SoundManager::Instance->effectSource->volume(), 0.9f);
    // Reading back a good record must not log a single error, and a failure prints the offending
    // line.
    for (const LogLine& line : Log::Lines()) EXPECT_NE(line.level, LogLevel::Error) << line.text;
}

TEST_F(SettingsPanelTest, StepsStopAtTheEndsOfTheirRanges) {
    Start();
    Press("Canvas/UIManager/StartPanel/settingsButton");
    // Music is already at its top, so these three presses must change nothing.
    PressInPanel("musicUp", 3);
    EXPECT_FLOAT_EQ(Settings::Current().musicVolume, 1.0f);
    // Ten presses would reach zero and the other four must be held there. The exact comparison
    // demands a true 0, with no small remainder left from the float steps.
    PressInPanel("musicDown", 14);
    EXPECT_EQ(Settings::Current().musicVolume, 0.0f);
    EXPECT_EQ(panel().musicValue->text, "0%");
    // Sensitivity is held between 0.5 and 2, and both runs press more often than is needed to
    // reach the end.
    PressInPanel("sensitivityDown", 5);
    EXPECT_FLOAT_EQ(Settings::Current().aimSensitivity, 0.5f);
    PressInPanel("sensitivityUp", 9);
    EXPECT_FLOAT_EQ(Settings::Current().aimSensitivity, 2.0f);
    // This button cycles instead of stopping: one press from the default gives 30, the second
    // returns to 60.
    PressInPanel("frameRateButton", 2);
    EXPECT_EQ(Settings::Current().frameRateCap, 60);
}

// Each is reported, its text kept aside, and the game starts on the defaults.
TEST_F(SettingsPanelTest, ADamagedRecordIsReportedKeptAndReplacedByTheDefaults) {
    struct Case {
        const char* text;
        const char* reason;  // a piece of the error line
    };
    // The first four numbers lie outside their ranges, and 1e300 does not even fit a float. 45
    // lies between the two caps the button offers but is neither of them. The last two are a
    // string in place of a boolean and a text without its closing brace. For these the error is
    // only expected to name the settings, not a field.
    const Case cases[] = {
        {R"({"musicVolume": 1.5})", "musicVolume"},
        {R"({"effectsVolume": -0.1})", "effectsVolume"},
        {R"({"aimSensitivity": 0.1})", "aimSensitivity"},
        {R"({"aimSensitivity": 1e300})", "aimSensitivity"},
        {R"({"frameRateCap": 45})", "frameRateCap"},
        {R"({"vibration": "off"})", "Settings"},
        {R"({"leftHanded": true)", "Settings"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Every case gets its own fixture, the first one included, so no scene from an earlier
        // case is running when the text is planted.
        TearDown();
        SetUp();
        save.Reopen();
        save.store().Remove(Settings::SaveKey);
        const std::string text = testing::WholeRecord(GameSettings(), c.text);
        // The damaged text has to be in place before Start(), which is when the record is read.
        save.store().SetText(Settings::SaveKey, text);
        Start();
        EXPECT_EQ(Settings::Current(), GameSettings());
        EXPECT_TRUE(Log::Contains(LogLevel::Error, c.reason));
        // The copy is compared in full, so the player's text must be kept exactly as it was, not
        // repaired or shortened.
        EXPECT_EQ(save.store().GetText(std::string(Settings::SaveKey) + ".corrupt"), text);
        // Both keys are cleared so that neither the kept copy nor the record is left for the next
        // case.
        save.store().Remove(std::string(Settings::SaveKey) + ".corrupt");
        save.store().Remove(Settings::SaveKey);
    }
}

TEST_F(SettingsPanelTest, LeftHandedModeMirrorsTheBattlesButtonsAndTheyStillTakeTaps) {
    StartBattle();
    // The places are measured before the switch, because the mirrored ones are worked out from
    // them: a button at 300 must move to 1920 - 300 = 1620.
    const float fireMode = ScreenX(std::string(kHud) + "UIShootMode/singleButton");
    const float rifle = ScreenX(std::string(kHud) + "rifleButton");
    const float boost = ScreenX(std::string(kHud) + "gateling");
    const float prop = ScreenX("Canvas/UIManager/GamePanel/PropTooltip/blackHoleUI");
    // One control left of the middle and one right of it show the mirror working in both
    // directions. A control at exactly 960 would not move at all.
    EXPECT_LT(fireMode, 960.0f);
    EXPECT_GT(boost, 960.0f);

    // From the pause dialog's gear, in the middle of the battle.
    UIManager::Instance->pause->Press();
    Press("Canvas/UIManager/PauseDialog/Panel/settingsButton");
    PressInPanel("leftHandedButton");
    EXPECT_FLOAT_EQ(ScreenX(std::string(kHud) + "UIShootMode/singleButton"), 1920.0f - fireMode);
    EXPECT_FLOAT_EQ(ScreenX(std::string(kHud) + "rifleButton"), 1920.0f - rifle);
    EXPECT_FLOAT_EQ(ScreenX(std::string(kHud) + "gateling"), 1920.0f - boost);
    EXPECT_FLOAT_EQ(ScreenX("Canvas/UIManager/GamePanel/PropTooltip/blackHoleUI"), 1920.0f - prop);
    PressInPanel("closeButton");
    Press("Canvas/UIManager/PauseDialog/Panel/continueButton");
    Frames(2);

    // A finger on the switch where it now stands changes the fire mode.
    UIShootMode& mode = *Player::Instance->uiShootMode;
    const ShootMode before = mode.ShootMode();
    // The place is read after mirroring, so the tap tests that the touch area moved along with the
    // picture.
    const Vector2 at = scene->Find(std::string(kHud) + "UIShootMode/singleButton")->GetComponent<RectTransform>()->ScreenPosition();
    UIInput& input = UIInput::For(*scene);
    // Press and release each get a frame of their own, so the game sees the finger down before it
    // is lifted.
    input.Down(at);
    Frames(1);
    input.Up();
    Frames(1);
    EXPECT_NE(mode.ShootMode(), before);

    // And back for the right hand.
    UIManager::Instance->pause->Press();
    Press("Canvas/UIManager/PauseDialog/Panel/settingsButton");
    PressInPanel("leftHandedButton");
    // Mirroring twice gives the starting place again, as 1920 - (1920 - x) is x, so switching back
    // must leave no drift.
    EXPECT_FLOAT_EQ(ScreenX(std::string(kHud) + "UIShootMode/singleButton"), fireMode);
    EXPECT_FLOAT_EQ(ScreenX(std::string(kHud) + "gateling"), boost);
}

TEST_F(SettingsPanelTest, AimSensitivityScalesTheDrag) {
    StartBattle();
    UIInput& input = UIInput::For(*scene);
    // Returns how far the aim moves sideways for a drag of 30 to the right at the given
    // sensitivity. It then drags the same distance back, so every measurement starts from about
    // the same aim and is not cut short at an edge.
    auto crosshairMove = [&](float sensitivity) {
        GameSettings s;
        s.aimSensitivity = sensitivity;
        // Applied in the middle of the battle, so the new sensitivity must count from the next
        // drag without a restart.
        Settings::Apply(s);
        const Vector2 from = Player::Instance->AimScreenPoint();
        input.Down({960, 300});
        Frames(1);
        input.Move({990, 300});
        Frames(1);
        input.Up();
        Frames(1);
        const float moved = Player::Instance->AimScreenPoint().x - from.x;
        // Back to where it was for the next drag.
        input.Down({990, 300});
        Frames(1);
        input.Move({960, 300});
        Frames(1);
        input.Up();
        Frames(1);
        return moved;
    };
    const float normal = crosshairMove(1.0f);
    // If the aim did not move, the checks below would compare zero with zero and pass.
    ASSERT_GT(normal, 1.0f);
    // The tolerance is a twentieth of the normal move: if that is 30, double sensitivity must give
    // 60 within 1.5.
    EXPECT_NEAR(crosshairMove(2.0f), 2.0f * normal, 0.05f * normal);
    EXPECT_NEAR(crosshairMove(0.5f), 0.5f * normal, 0.05f * normal);
}

TEST_F(SettingsPanelTest, TheHomeButtonAndAHiddenWindowPauseABattleOnly) {
    Start();
    // On the start screen there is nothing to pause.
    ASSERT_TRUE(AndroidHelper::Instance->Receive("HomePressed"));
    UIManager::Instance->WindowHidden();
    EXPECT_FALSE(UIManager::Instance->IsPaused());

    // The old scene is dropped before the store is reopened, and StartBattle then writes its own
    // record and starts a new one.
    scene.reset();
    save.Reopen();
    StartBattle();
    ASSERT_GT(scene->time().timeScale, 0.0f);
    ASSERT_TRUE(AndroidHelper::Instance->Receive("HomePressed"));
    EXPECT_TRUE(UIManager::Instance->IsPaused());
    EXPECT_EQ(scene->time().timeScale, 0.0f);
    // The count of dead zombies must stand still for 600 frames, ten seconds at normal speed,
    // which shows that the battle itself is held.
    const int dead = MonsterManager::Instance->deathZombieCount;
    Frames(600);
    EXPECT_EQ(MonsterManager::Instance->deathZombieCount, dead);
    Press("Canvas/UIManager/PauseDialog/Panel/continueButton");
    EXPECT_GT(scene->time().timeScale, 0.0f);

    UIManager::Instance->WindowHidden();
    EXPECT_TRUE(UIManager::Instance->IsPaused());
    // Esc over the settings panel opened from the pause closes the panel alone.
    Press("Canvas/UIManager/PauseDialog/Panel/settingsButton");
    // The toggle acts on the topmost layer first: this call closes the panel and keeps the pause,
    // and the next one ends the pause.
    UIManager::Instance->TogglePause();
    EXPECT_FALSE(panel().IsOpen());
    EXPECT_TRUE(UIManager::Instance->IsPaused());
    UIManager::Instance->TogglePause();
    EXPECT_FALSE(UIManager::Instance->IsPaused());
}

}  // namespace
}  // namespace zp
