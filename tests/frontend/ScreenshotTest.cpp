// Runs the real zpost binary in its window on SDL's offscreen video driver
// (OpenGL over EGL, no X server) and reads back what it drew.

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <stb_image.h>

#include "platform/storage/SaveStore.h"

#ifndef ZPOST_BINARY
#define ZPOST_BINARY "zpost"
#endif

namespace {

namespace fs = std::filesystem;

constexpr int kWidth = 1280;
constexpr int kHeight = 720;

struct Picture {
    int width = 0;
    int height = 0;
    std::vector<unsigned char> rgb;

    // A canvas point (1920×1080, origin bottom-left) as the window shows it.
    std::array<float, 3> AtCanvas(float x, float y) const {
        const int px = static_cast<int>(x / 1920.0f * static_cast<float>(width));
        const int py = static_cast<int>((1.0f - y / 1080.0f) * static_cast<float>(height));
        const std::size_t i = (static_cast<std::size_t>(py) * static_cast<std::size_t>(width) +
                               static_cast<std::size_t>(px)) * 3;
        return {rgb[i] / 255.0f, rgb[i + 1] / 255.0f, rgb[i + 2] / 255.0f};
    }
    std::size_t DistinctColours() const {
        std::set<unsigned> colours;
        for (std::size_t i = 0; i + 2 < rgb.size(); i += 3) {
            colours.insert((unsigned{rgb[i]} << 16) | (unsigned{rgb[i + 1]} << 8) | rgb[i + 2]);
        }
        return colours.size();
    }
};

bool Near(const std::array<float, 3>& c, float r, float g, float b, float tolerance) {
    return std::fabs(c[0] - r) <= tolerance && std::fabs(c[1] - g) <= tolerance && std::fabs(c[2] - b) <= tolerance;
}

std::string Describe(const std::array<float, 3>& c) {
    std::ostringstream out;
    out << "(" << c[0] << ", " << c[1] << ", " << c[2] << ")";
    return out.str();
}

class ScreenshotTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::random_device rd;
        dir_ = fs::temp_directory_path() / ("zpost-shot-" + std::to_string(rd()) + std::to_string(rd()));
        fs::create_directories(dir_);
    }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }

    // Plays `script` in the window (with `options` added to its command
    // line) and loads the last frame; on the save of the picture named
    // `saveOf` when given (what an earlier picture chose stays chosen).
    Picture Shoot(const std::string& name, const std::string& script, const std::string& options = "",
                  const std::string& saveOf = "") {
        const fs::path scriptPath = dir_ / (name + ".zps");
        const fs::path png = dir_ / (name + ".png");
        const fs::path log = dir_ / (name + ".log");
        std::ofstream(scriptPath) << script;
        // Each picture starts from a fresh save, so both battles are the first one.
        const fs::path save = dir_ / ((saveOf.empty() ? name : saveOf) + ".db");
        const std::string command = "SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy '" + std::string(ZPOST_BINARY) +
                                    "' --seed 7 --lang en --save '" + save.string() + "' --size " +
                                    std::to_string(kWidth) + "x" + std::to_string(kHeight) + " " + options +
                                    " --screenshot '" +
                                    png.string() + "' --script '" + scriptPath.string() + "' > '" + log.string() +
                                    "' 2>&1";
        const int status = std::system(command.c_str());
        std::ifstream logIn(log);
        std::stringstream output;
        output << logIn.rdbuf();
        Picture picture;
        // No OpenGL context at all is a failure here: CI draws on the offscreen driver.
        EXPECT_EQ(status, 0) << "zpost could not play in its window:\n" << output.str();
        if (status != 0) return picture;
        int channels = 0;
        unsigned char* pixels = stbi_load(png.string().c_str(), &picture.width, &picture.height, &channels, 3);
        EXPECT_NE(pixels, nullptr) << "no picture at " << png << "\n" << output.str();
        if (!pixels) return picture;
        picture.rgb.assign(pixels, pixels + static_cast<std::size_t>(picture.width * picture.height * 3));
        stbi_image_free(pixels);
        return picture;
    }

    fs::path dir_;
};

constexpr const char* kBattle = "click UIButtons/startGame\nclick UIManager/guide\nwait 4\n";

TEST_F(ScreenshotTest, StartScreenShowsTheFieldAndTheGreenStartButton) {
    const Picture start = Shoot("start", "frames 3\n");
    ASSERT_EQ(start.width, kWidth);
    ASSERT_EQ(start.height, kHeight);
    EXPECT_GT(start.DistinctColours(), 200u) << "the start screen is nearly blank";

    // The start button: canvas (1620, 150), 440 × 150, green (0.22, 0.68, 0.30).
    // On a fresh save the start guide dims the screen to kDimmed of its
    // light but for a circle about 150 across on the button: green above and
    // below its caption, inside the circle; dimmed at the button's ends.
    constexpr float kDimmed = 0.32f;
    for (float dy : {-55.0f, 55.0f}) {
        const auto c = start.AtCanvas(1620.0f, 150.0f + dy);
        EXPECT_TRUE(Near(c, 0.22f, 0.68f, 0.30f, 0.08f)) << "start button at dy " << dy << " is " << Describe(c);
    }
    for (float dx : {-170.0f, 170.0f}) {
        const auto c = start.AtCanvas(1620.0f + dx, 150.0f);
        EXPECT_TRUE(Near(c, 0.22f * kDimmed, 0.68f * kDimmed, 0.30f * kDimmed, 0.05f))
            << "start button's end at dx " << dx << " is " << Describe(c);
    }
    // Sky above, road below, under the dimming: neither black nor the button's green.
    const auto sky = start.AtCanvas(960.0f, 1000.0f);
    EXPECT_GT(sky[0] + sky[1] + sky[2], 0.6f * kDimmed) << "sky " << Describe(sky);
    const auto road = start.AtCanvas(960.0f, 250.0f);
    EXPECT_GT(road[0] + road[1] + road[2], 0.3f * kDimmed) << "road " << Describe(road);
    EXPECT_FALSE(Near(road, 0.22f, 0.68f, 0.30f, 0.15f));
}

TEST_F(ScreenshotTest, BattleShowsThePauseButtonAndWalkingZombies) {
    const Picture battle = Shoot("battle", kBattle);
    ASSERT_EQ(battle.width, kWidth);
    EXPECT_GT(battle.DistinctColours(), 200u);

    // The pause button: a grey badge at canvas (1830, 990), 120 across,
    // "II" in its middle.
    const auto pause = battle.AtCanvas(1830.0f - 40.0f, 990.0f);
    EXPECT_TRUE(Near(pause, 0.35f, 0.37f, 0.40f, 0.1f)) << "pause button " << Describe(pause);
    // The start button is gone.
    for (float dx : {-170.0f, 170.0f}) {
        const auto c = battle.AtCanvas(1620.0f + dx, 150.0f);
        EXPECT_FALSE(Near(c, 0.22f, 0.68f, 0.30f, 0.12f)) << "start button still shown: " << Describe(c);
    }

    // Half a second later the zombies have walked on.
    const Picture later = Shoot("later", std::string(kBattle) + "wait 0.5\n");
    ASSERT_EQ(later.rgb.size(), battle.rgb.size());
    std::size_t changed = 0;
    for (std::size_t i = 0; i + 2 < battle.rgb.size(); i += 3) {
        const int d = std::abs(battle.rgb[i] - later.rgb[i]) + std::abs(battle.rgb[i + 1] - later.rgb[i + 1]) +
                      std::abs(battle.rgb[i + 2] - later.rgb[i + 2]);
        changed += d > 30 ? 1 : 0;
    }
    EXPECT_GT(changed, 40u) << "nothing moved between the two moments";
}

// The browser draws through OpenGL ES 3.0 (WebGL2): the same renderer on
// an ES context draws the same battle, with its house fronts, shadows,
// eyes, particles and canvases, as on the desktop's OpenGL 3.3.
TEST_F(ScreenshotTest, AnOpenGLESContextDrawsTheSameBattleAsTheDesktopOne) {
    const std::string script = std::string(kBattle) + "aim 1\n";
    const Picture desktop = Shoot("desktop", script);
    const Picture es = Shoot("es", script, "--gles");
    ASSERT_EQ(desktop.width, kWidth);
    ASSERT_EQ(es.rgb.size(), desktop.rgb.size());
    EXPECT_GT(es.DistinctColours(), 200u);
    std::size_t differing = 0;
    for (std::size_t i = 0; i + 2 < es.rgb.size(); i += 3) {
        const int d = std::max({std::abs(es.rgb[i] - desktop.rgb[i]), std::abs(es.rgb[i + 1] - desktop.rgb[i + 1]),
                                std::abs(es.rgb[i + 2] - desktop.rgb[i + 2])});
        differing += d > 2 ? 1 : 0;
    }
    // Drivers may round a few fragments apart; a look missing on one is thousands.
    EXPECT_LT(differing, 200u) << "pixels apart between OpenGL ES and OpenGL 3.3";
}

// The same script draws the same picture, to the pixel, however the
// software rasteriser's threads run: the bodies read the sun's map that the
// same frame drew (a few far ones came out shaded differently from run to
// run while that map could still be in the drawing).
TEST_F(ScreenshotTest, TheSameScriptDrawsTheSamePictureEveryTime) {
    const std::string script = std::string(kBattle) + "aim 0.5\n";
    const Picture first = Shoot("again1", script);
    const Picture second = Shoot("again2", script);
    ASSERT_EQ(first.width, kWidth);
    ASSERT_EQ(second.rgb.size(), first.rgb.size());
    std::size_t differing = 0;
    for (std::size_t i = 0; i < first.rgb.size(); ++i) differing += first.rgb[i] != second.rgb[i] ? 1 : 0;
    EXPECT_EQ(differing, 0u) << "colour values apart between two runs of one script";
}

// The first battle's street: the house front on the left has rows of
// windows, dark panes on a lighter wall, not one flat shade per wall.
TEST_F(ScreenshotTest, TheStreetsHouseFrontsHaveRowsOfWindows) {
    const Picture battle = Shoot("facades", kBattle);
    ASSERT_EQ(battle.width, kWidth);
    int mostPanes = 0;
    for (float y = 560.0f; y <= 820.0f; y += 20.0f) {
        std::vector<float> row;
        for (float x = 10.0f; x < 470.0f; x += 2.0f) {
            const auto c = battle.AtCanvas(x, y);
            row.push_back(c[0] + c[1] + c[2]);
        }
        float mean = 0;
        for (float v : row) mean += v;
        mean /= static_cast<float>(row.size());
        // Runs of pixels much darker than the row as a whole: panes and doors.
        int panes = 0;
        bool inPane = false;
        for (float v : row) {
            const bool dark = v < 0.7f * mean;
            if (dark && !inPane) ++panes;
            inPane = dark;
        }
        mostPanes = std::max(mostPanes, panes);
    }
    EXPECT_GE(mostPanes, 3) << "no row of windows on the left-hand house front";
}

// The first battle's road is painted asphalt: its near middle shows the
// light centre line between darker, grainy asphalt (not one flat grey).
TEST_F(ScreenshotTest, TheRoadIsPaintedAsphaltWithItsCentreLine) {
    const Picture battle = Shoot("road", kBattle);
    ASSERT_EQ(battle.width, kWidth);
    // Across the road low on the screen (canvas y 200, left of the weapon):
    // the brightest pixel is the centre line, near the middle.
    float brightest = 0, brightestX = 0, darkest = 3, sum = 0;
    int count = 0;
    for (float x = 600.0f; x <= 1300.0f; x += 2.0f) {
        const auto c = battle.AtCanvas(x, 200.0f);
        const float v = c[0] + c[1] + c[2];
        if (v > brightest) brightest = v, brightestX = x;
        darkest = std::min(darkest, v);
        sum += v;
        ++count;
    }
    const float mean = sum / static_cast<float>(count);
    EXPECT_GT(brightest, mean * 1.6f) << "no centre line across the road";
    EXPECT_NEAR(brightestX, 960.0f, 80.0f);
    EXPECT_LT(darkest, mean * 0.85f) << "the asphalt has no grain";
}

// Window pixels (top left origin) in [x0, x1) × [y0, y1): the mean of blue
// less red, the share of neighbours a little apart (the grain of a painted
// surface: a flat shade has none), and how many are a sign's green.
struct Patch {
    float blueOverRed = 0;
    float grain = 0;
    int green = 0;
};

Patch Measure(const Picture& p, int x0, int x1, int y0, int y1) {
    Patch patch;
    int pairs = 0, grainy = 0, pixels = 0;
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            const unsigned char* c = &p.rgb[(static_cast<std::size_t>(y) * static_cast<std::size_t>(p.width) +
                                             static_cast<std::size_t>(x)) * 3];
            patch.blueOverRed += static_cast<float>(c[2] - c[0]);
            patch.green += c[1] - std::max(c[0], c[2]) > 40 ? 1 : 0;
            ++pixels;
            if (x + 1 == x1) continue;
            const int d = std::abs(c[0] - c[3]) + std::abs(c[1] - c[4]) + std::abs(c[2] - c[5]);
            if (d < 60) ++pairs, grainy += d >= 3 ? 1 : 0;  // edges left out
        }
    }
    patch.blueOverRed /= static_cast<float>(pixels);
    patch.grain = pairs > 0 ? static_cast<float>(grainy) / static_cast<float>(pairs) : 0.0f;
    return patch;
}

// The first battle: the rifle in hand is painted blued steel (bluer than the
// dusk road, with the grain of its texture where a flat shade has none), and
// the shop on the near left has hung its green board on its front.
TEST_F(ScreenshotTest, TheRifleInHandIsPaintedSteelAndTheShopsHangTheirSigns) {
    const Picture battle = Shoot("painted", kBattle);
    ASSERT_EQ(battle.width, kWidth);
    const Patch rifle = Measure(battle, 880, 1000, 600, 700);
    const Patch road = Measure(battle, 700, 780, 560, 640);
    EXPECT_GT(rifle.blueOverRed, road.blueOverRed + 8.0f) << "no blued steel where the rifle is held";
    EXPECT_GT(rifle.grain, 0.2f) << "the rifle is one flat shade";
    EXPECT_GT(Measure(battle, 0, 480, 250, 420).green, 300) << "no sign on the left-hand shops";
}

// The top left of the battle: ten red hearts in a row (the first battle's
// ten hit points), 38 canvas pixels apart from x 30 on, at height 962.
TEST_F(ScreenshotTest, BattleShowsTheHitPointHearts) {
    const Picture battle = Shoot("hearts", kBattle);
    ASSERT_EQ(battle.width, kWidth);
    for (int i = 0; i < 10; ++i) {
        const auto c = battle.AtCanvas(30.0f + 17.0f + 38.0f * static_cast<float>(i), 960.0f);
        EXPECT_GT(c[0], 0.55f) << "heart " << i << " is " << Describe(c);
        EXPECT_LT(c[1], 0.35f) << "heart " << i << " is " << Describe(c);
        EXPECT_LT(c[2], 0.35f) << "heart " << i << " is " << Describe(c);
    }
    // Past the tenth: no heart.
    const auto after = battle.AtCanvas(30.0f + 17.0f + 38.0f * 11.0f, 960.0f);
    EXPECT_FALSE(after[0] > 0.55f && after[1] < 0.35f) << "an eleventh heart " << Describe(after);
}

// The pause dialog over the battle: the field dimmed, the green continue
// button and the grey home button on its panel.
TEST_F(ScreenshotTest, PauseDialogShowsItsTwoButtons) {
    const Picture battle = Shoot("running", kBattle);
    const Picture paused = Shoot("paused", std::string(kBattle) + "click UIManager/pause\nframes 2\n");
    ASSERT_EQ(paused.width, kWidth);
    // Beside the captions: continue at canvas (1190, 350), home at (730, 350).
    const auto resume = paused.AtCanvas(1190.0f - 150.0f, 350.0f);
    EXPECT_TRUE(Near(resume, 0.22f, 0.68f, 0.30f, 0.1f)) << "continue button " << Describe(resume);
    const auto home = paused.AtCanvas(730.0f - 150.0f, 350.0f);
    EXPECT_TRUE(Near(home, 0.35f, 0.37f, 0.40f, 0.1f)) << "home button " << Describe(home);
    // Outside the panel the field is darker than without the dialog.
    const auto open = battle.AtCanvas(200.0f, 600.0f);
    const auto dim = paused.AtCanvas(200.0f, 600.0f);
    EXPECT_LT(dim[0] + dim[1] + dim[2], 0.7f * (open[0] + open[1] + open[2])) << Describe(open) << " " << Describe(dim);
}

// The settings panel over the start screen, with its green close button at
// canvas (960, 145), 320 × 90.
TEST_F(ScreenshotTest, TheGearOpensTheSettingsPanel) {
    const Picture panel = Shoot("settings", "frames 2\nclick StartPanel/settingsButton\nframes 2\n");
    ASSERT_EQ(panel.width, kWidth);
    for (float dx : {-125.0f, 125.0f}) {
        const auto c = panel.AtCanvas(960.0f + dx, 145.0f);
        EXPECT_TRUE(Near(c, 0.22f, 0.68f, 0.30f, 0.1f)) << "close button at dx " << dx << " is " << Describe(c);
    }
}

// Left-handed: the gold boost buttons (150 across, at x 1820 for the right
// hand) stand at x 100, and the right edge has none.
TEST_F(ScreenshotTest, LeftHandedModePutsTheBoostsOnTheLeft) {
    const Picture right = Shoot("righthand", kBattle);
    const Picture left = Shoot("lefthand", std::string("click StartPanel/settingsButton\n"
                                                       "click SettingsPanel/leftHandedButton\n"
                                                       "click SettingsPanel/closeButton\n") + kBattle);
    for (float y : {260.0f, 450.0f}) {
        EXPECT_TRUE(Near(right.AtCanvas(1820.0f - 55.0f, y), 0.95f, 0.62f, 0.12f, 0.12f))
            << Describe(right.AtCanvas(1820.0f - 55.0f, y));
        EXPECT_TRUE(Near(left.AtCanvas(100.0f - 55.0f, y), 0.95f, 0.62f, 0.12f, 0.12f))
            << Describe(left.AtCanvas(100.0f - 55.0f, y));
        EXPECT_FALSE(Near(left.AtCanvas(1820.0f - 55.0f, y), 0.95f, 0.62f, 0.12f, 0.12f))
            << Describe(left.AtCanvas(1820.0f - 55.0f, y));
    }
}

// Low graphics, chosen in the settings panel before the battle.
constexpr const char* kLowGraphics =
    "click StartPanel/settingsButton\nclick SettingsPanel/graphicsButton\nclick SettingsPanel/closeButton\n";

// Pixels (window coordinates, top left origin) in [x0, x1) × [y0, y1) that
// `high` draws clearly darker than `low`: the shade of the sun's shadow
// map, which the round blobs of low graphics do not cast.
int ShadedOnHighOnly(const Picture& high, const Picture& low, int x0, int x1, int y0, int y1) {
    int shaded = 0;
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            const std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(high.width) +
                                   static_cast<std::size_t>(x)) * 3;
            const int h = high.rgb[i] + high.rgb[i + 1] + high.rgb[i + 2];
            const int l = low.rgb[i] + low.rgb[i + 1] + low.rgb[i + 2];
            shaded += 5 * h < 4 * l ? 1 : 0;
        }
    }
    return shaded;
}

// High graphics: the sun casts shadows through its shadow map. The red car
// on the right of the first battle's road (window x 830 to 1045, its foot
// at y 455) throws its shade on the road to the left of it, the sun's far
// side, and none on the road in front of it (the sun is behind the player,
// on the right); low
// graphics draws the round blobs instead, which high leaves out.
TEST_F(ScreenshotTest, HighGraphicsCastsTheSunsShadowsOnTheRoad) {
    const Picture high = Shoot("high", kBattle);
    const Picture low = Shoot("low", std::string(kLowGraphics) + kBattle);
    ASSERT_EQ(high.width, kWidth);
    ASSERT_EQ(low.rgb.size(), high.rgb.size());
    const int farSide = ShadedOnHighOnly(high, low, 780, 840, 425, 465);
    const int nearSide = ShadedOnHighOnly(high, low, 880, 1000, 476, 500);
    EXPECT_GT(farSide, 400) << "no shade of the car on the road beside it";
    EXPECT_LT(nearSide, farSide / 10) << "shade on the sunny side of the car";
    EXPECT_GT(ShadedOnHighOnly(low, high, 0, kWidth, 340, kHeight), 200) << "low graphics has no shadow blobs";
}

// The zombies' bodies cast too: with every kind walking on the near street
// the road's near half holds far more of the sun's shade than the street's
// own shapes throw on it in the empty first battle.
TEST_F(ScreenshotTest, TheZombiesBodiesCastTheSunsShadows) {
    // The kinds' battle starts at once: low graphics is chosen on a start
    // screen beforehand, into the save the battle then plays on.
    Shoot("chooselow", std::string("frames 2\n") + kLowGraphics + "frames 2\n");
    const Picture high = Shoot("kindshigh", "frames 140\n", "--stress-kinds");
    const Picture low = Shoot("kindslow", "frames 140\n", "--stress-kinds", "chooselow");
    ASSERT_EQ(low.rgb.size(), high.rgb.size());
    const Picture street = Shoot("streethigh", kBattle);
    const Picture streetLow = Shoot("streetlow", std::string(kLowGraphics) + kBattle);
    const int bodies = ShadedOnHighOnly(high, low, 0, 760, 380, 560);
    const int shapes = ShadedOnHighOnly(street, streetLow, 0, 760, 380, 560);
    EXPECT_GT(bodies, shapes + 2000) << "the zombies cast no shade on the road";
}

// Pixels (window coordinates, top left origin) in [x0, x1) × [y0, y1) of
// blood's deep red: red well above green and blue, however dim the light.
int BloodRed(const Picture& picture, int x0, int x1, int y0, int y1) {
    int red = 0;
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            const std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(picture.width) +
                                   static_cast<std::size_t>(x)) * 3;
            const int r = picture.rgb[i], g = picture.rgb[i + 1], b = picture.rgb[i + 2];
            red += r >= 15 && 2 * r > 5 * g && 2 * r > 5 * b ? 1 : 0;
        }
    }
    return red;
}

// Level 16 on the street with the pistol, whose head shot kills at once:
// the crosshair goes to the zombie rounding the red car beside the right
// house front and kills it 3 m from the wall, then to one in the middle of
// the road 8 m in front of the post. The finger is up after that, so the
// camera stays where the aim turned it.
constexpr const char* kTwoKills =
    "click UIButtons/startGame\nclick HUD/pistolButton\nwait 21.2\n"
    "down 960 540\nmove 1760 530\nup\naim 0.2\n"
    "down 960 540\nmove 488 520\nup\naim 0.3\n";

// Half a second after the second kill the road where it fell is red with
// its stain, and the right house front beside the first kill carries its
// splash (the ground stain of that one lies behind the car); three seconds
// on both have faded and gone: asphalt and wall again.
TEST_F(ScreenshotTest, AKillLeavesAStainOnTheRoadAndASplashOnTheWallNearItThatFade) {
    {
        auto opened = zp::SaveStore::Open((dir_ / "level16.db").string());
        ASSERT_TRUE(opened.store) << opened.error;
        opened.store->SetText("PlayerInfo", R"({"canUpWeaponLevel": true, "fristEnergy": false,
            "fristGatlin": false, "fristShield": false, "guidance": {"pistol": true, "releaseSkill": true,
            "shotgun": true, "startGame": true, "switchWeapon": true, "upWeapon": true}, "playerCoins": 1250,
            "playerLevel": 101, "selectHandgunID": 1014, "selectIndex": 0, "selectRifeID": 1007,
            "selectScatterID": 1001, "unlockLevel": 16})");
        opened.store->SetText("WeaponList", "[1007, 1014, 1001]");
    }
    const auto copy = [&](const char* name) {
        fs::copy_file(dir_ / "level16.db", dir_ / (std::string(name) + ".db"));
        return std::string(name);
    };
    std::string settle;
    for (int i = 0; i < 10; ++i) settle += "frames 1\n";
    const Picture fresh = Shoot("fresh", std::string(kTwoKills) + "wait 0.5\n" + settle, "", copy("freshsave"));
    const Picture gone = Shoot("gone", std::string(kTwoKills) + "wait 3.5\n" + settle, "", copy("gonesave"));
    ASSERT_EQ(fresh.width, kWidth);
    ASSERT_EQ(gone.rgb.size(), fresh.rgb.size());
    // The stain on the road: 110 × 26 pixels, most of it red while fresh.
    EXPECT_GT(BloodRed(fresh, 610, 720, 458, 484), 800) << "no fresh stain where the zombie fell";
    EXPECT_LT(BloodRed(gone, 610, 720, 458, 484), 100) << "the stain has not faded";
    // The splash on the right house front, 65 × 55 pixels.
    EXPECT_GT(BloodRed(fresh, 1110, 1175, 390, 445), 300) << "no splash on the wall beside the kill";
    EXPECT_LT(BloodRed(gone, 1110, 1175, 390, 445), 50) << "the wall's splash has not faded";
}

// The mean of r + g + b over the window's pixels in [x0, x1) × [y0, y1)
// (top left origin).
float Brightness(const Picture& p, int x0, int y0, int x1, int y1) {
    double sum = 0;
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            const std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(p.width) +
                                   static_cast<std::size_t>(x)) * 3;
            sum += p.rgb[i] + p.rgb[i + 1] + p.rgb[i + 2];
        }
    }
    return static_cast<float>(sum / (255.0 * (x1 - x0) * (y1 - y0)));
}

// At dusk the street lamps light the road below them on high graphics: the
// road under the near lamp on the left (window x 20 to 260, y 450 to 495)
// is brighter than the road on the left between it and the next lamp (x 300
// to 380, y 395 to 412), by far more than the asphalt's own grain. Low
// graphics lights with no lamps.
TEST_F(ScreenshotTest, AtDuskTheLampsLightTheRoadBelowThemOnHighGraphics) {
    const Picture high = Shoot("duskhigh", kBattle);
    const Picture low = Shoot("dusklow", std::string(kLowGraphics) + kBattle);
    ASSERT_EQ(high.width, kWidth);
    ASSERT_EQ(low.rgb.size(), high.rgb.size());
    const float pool = Brightness(high, 20, 450, 260, 495);
    const float between = Brightness(high, 300, 395, 380, 412);
    EXPECT_GT(pool, 1.25f * between) << "no pool of lamp light on the road";
    EXPECT_LT(Brightness(low, 20, 450, 260, 495), 1.1f * Brightness(low, 300, 395, 380, 412))
        << "low graphics lights the road with lamps";
}

// The light of a shot is near the muzzle only: the frame of a rifle shot
// lights the road just in front of the post (window x 100 to 600, y 420 to
// 640) against the frame before it, and leaves the house fronts up the
// street as they were.
TEST_F(ScreenshotTest, AShotLightsOnlyWhatIsNearTheMuzzle) {
    const std::string battle = "click UIButtons/startGame\nclick UIManager/guide\nwait 5\n";
    const Picture before = Shoot("beforeshot", battle + "aim 0.3\n");
    const Picture shot = Shoot("shot", battle + "aim 0.35\n");
    ASSERT_EQ(shot.width, kWidth);
    ASSERT_EQ(before.rgb.size(), shot.rgb.size());
    EXPECT_GT(Brightness(shot, 100, 420, 600, 640), 1.1f * Brightness(before, 100, 420, 600, 640))
        << "the shot lights nothing in front of the post";
    for (const std::array<int, 4>& wall : {std::array<int, 4>{0, 150, 300, 400}, std::array<int, 4>{960, 150, 1200, 300}}) {
        const float lit = Brightness(shot, wall[0], wall[1], wall[2], wall[3]);
        const float unlit = Brightness(before, wall[0], wall[1], wall[2], wall[3]);
        EXPECT_NEAR(lit, unlit, 0.03f * unlit) << "the shot lights the house front at x " << wall[0];
    }
}

// Pixels in [x0, x1) × [y0, y1) (window coordinates, top left origin) whose
// brightness stands off the mean of their left and right neighbours by
// more than `step`: edges drawn at the window's own pixels. A picture
// scaled up from half as many pixels a side has a quarter of that between
// any two of its own.
int SharpPixels(const Picture& p, int x0, int x1, int y0, int y1, int step) {
    auto brightness = [&p](int x, int y) {
        const std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(p.width) +
                               static_cast<std::size_t>(x)) * 3;
        return p.rgb[i] + p.rgb[i + 1] + p.rgb[i + 2];
    };
    int sharp = 0;
    for (int y = y0; y < y1; ++y) {
        for (int x = std::max(x0, 1); x < std::min(x1, p.width - 1); ++x) {
            sharp += std::abs(2 * brightness(x, y) - brightness(x - 1, y) - brightness(x + 1, y)) > 2 * step ? 1 : 0;
        }
    }
    return sharp;
}

// The mean brightness of each of `columns` × `rows` blocks of the picture.
std::vector<double> BlockBrightness(const Picture& p, int columns, int rows) {
    std::vector<double> blocks(static_cast<std::size_t>(columns * rows), 0.0);
    for (int y = 0; y < p.height; ++y) {
        for (int x = 0; x < p.width; ++x) {
            const std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(p.width) +
                                   static_cast<std::size_t>(x)) * 3;
            blocks[static_cast<std::size_t>(y * rows / p.height * columns + x * columns / p.width)] +=
                p.rgb[i] + p.rgb[i + 1] + p.rgb[i + 2];
        }
    }
    for (double& b : blocks) b /= 3.0 * (p.width / columns) * (p.height / rows);
    return blocks;
}

// Low graphics draws the street at half the window's pixels a side and
// scales it up to fill the window; the HUD is drawn after it at full size.
// The left house fronts (their windows' edges) are smooth on low and sharp
// on high, the level's caption sharp on both, and the picture shows the
// same street in the same place: every block of it about as bright.
TEST_F(ScreenshotTest, LowGraphicsDrawsTheStreetAtHalfSizeUnderASharpHud) {
    const Picture high = Shoot("high", kBattle);
    const Picture low = Shoot("low", std::string(kLowGraphics) + kBattle);
    ASSERT_EQ(high.width, kWidth);
    ASSERT_EQ(low.rgb.size(), high.rgb.size());
    const int streetHigh = SharpPixels(high, 0, 560, 130, 330, 24);
    const int streetLow = SharpPixels(low, 0, 560, 130, 330, 24);
    EXPECT_GT(streetHigh, 2000) << "the house fronts have no edges to compare";
    EXPECT_LT(streetLow, streetHigh / 2) << "low graphics draws the street at the window's full size";
    const int captionHigh = SharpPixels(high, 30, 170, 18, 50, 24);
    const int captionLow = SharpPixels(low, 30, 170, 18, 50, 24);
    EXPECT_GT(captionHigh, 300) << "no level caption";
    EXPECT_GT(captionLow, captionHigh * 9 / 10) << "the HUD is scaled up with the street";
    const std::vector<double> blocksHigh = BlockBrightness(high, 8, 6);
    const std::vector<double> blocksLow = BlockBrightness(low, 8, 6);
    for (std::size_t i = 0; i < blocksHigh.size(); ++i) {
        EXPECT_NEAR(blocksLow[i], blocksHigh[i], 20.0) << "block " << i % 8 << ", " << i / 8;
    }
}

}  // namespace
