#include "app/Aimer.h"

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/Options.h"

namespace zp {
namespace {

// A screen with one living zombie's head at (hx, hy) and the crosshair that
// follows the finger: a drag moves it by the same pixels.
struct Screen {
    float crossX = 960, crossY = 540;
    float fingerX = 0, fingerY = 0;
    bool down = false;

    OrderedJson State(float hx, float hy, std::uint32_t life) const {
        OrderedJson z = {{"headScreen", {hx, hy}}, {"hp", 40}, {"life", life}};
        return OrderedJson{{"player", {{"crosshair", {std::round(crossX), std::round(crossY)}}}},
                           {"zombies", OrderedJson::array({z})}};
    }
    void Apply(const std::string& line) {
        float x = 0, y = 0;
        if (line == "up") {
            down = false;
        } else if (std::sscanf(line.c_str(), "down %f %f", &x, &y) == 2) {
            down = true;
            fingerX = x;
            fingerY = y;
        } else if (std::sscanf(line.c_str(), "move %f %f", &x, &y) == 2) {
            crossX += x - fingerX;
            crossY += y - fingerY;
            fingerX = x;
            fingerY = y;
        }
    }
};

// Plays `looks` looks at a head standing still; the lines given.
std::vector<std::string> Play(Aimer& aimer, Screen& screen, int looks, float hx, float hy, std::uint32_t life) {
    std::vector<std::string> lines;
    for (int i = 0; i < looks; ++i) {
        const std::string line = aimer.Next(screen.State(hx, hy, life));
        screen.Apply(line);
        lines.push_back(line);
    }
    return lines;
}

TEST(AimerSkill, TheDefaultSkillAimsAsThePerfectBot) {
    Aimer plain, skilled{Aimer::Skill{}};
    Screen a, b;
    EXPECT_EQ(Play(plain, a, 40, 1300, 700, 7), Play(skilled, b, 40, 1300, 700, 7));
    EXPECT_NEAR(a.crossX, 1300, 1);
    EXPECT_NEAR(a.crossY, 700, 1);
}

// On a new target the finger stays up for the reaction time (the weapon
// does not fire), then it grips and drags; the next target costs the same wait.
TEST(AimerSkill, ReactionKeepsTheFingerUpOnEveryNewTarget) {
    constexpr int kReaction = 9;
    Aimer aimer{Aimer::Skill{0, kReaction, 1}};
    Screen screen;
    std::vector<std::string> lines = Play(aimer, screen, kReaction, 1200, 600, 1);
    for (const std::string& line : lines) EXPECT_TRUE(line.empty() || line == "up") << line;
    EXPECT_FALSE(screen.down);
    Play(aimer, screen, 20, 1200, 600, 1);
    EXPECT_TRUE(screen.down);
    EXPECT_NEAR(screen.crossX, 1200, 1);

    // The first zombie died; another stands elsewhere.
    lines = Play(aimer, screen, 1, 700, 500, 2);
    EXPECT_EQ(lines.front(), "up");
    Play(aimer, screen, kReaction - 1, 700, 500, 2);
    EXPECT_FALSE(screen.down);
    EXPECT_NEAR(screen.crossX, 1200, 1);  // it has not moved yet
    Play(aimer, screen, 20, 700, 500, 2);
    EXPECT_NEAR(screen.crossX, 700, 1);
}

// With an aim error the crosshair settles off the head, by about the error,
// and the same seed gives the same aim.
TEST(AimerSkill, AimErrorSettlesOffTheHeadTheSameWayForTheSameSeed) {
    constexpr float kError = 30;
    double total = 0;
    int offHead = 0;
    constexpr int kTargets = 40;
    for (int i = 1; i <= kTargets; ++i) {
        Aimer one{Aimer::Skill{kError, 0, static_cast<std::uint64_t>(i)}};
        Aimer two{Aimer::Skill{kError, 0, static_cast<std::uint64_t>(i)}};
        Screen a, b;
        // Within one steady stretch of the hand: no new error drawn.
        const int looks = Aimer::kRedrawLooks - 1;
        EXPECT_EQ(Play(one, a, looks, 1000, 600, 1), Play(two, b, looks, 1000, 600, 1));
        const double miss = std::hypot(a.crossX - 1000, a.crossY - 600);
        total += miss;
        if (miss > 3) ++offHead;
    }
    // The mean distance of a 2D normal error is sigma * sqrt(pi / 2).
    EXPECT_NEAR(total / kTargets, kError * std::sqrt(std::acos(-1.0) / 2), kError * 0.35);
    EXPECT_GT(offHead, kTargets * 3 / 4);
}

TEST(AimerSkill, TheSkillOptionsGoWithABotAndStayInRange) {
    const ParsedOptions parsed =
        ParseOptions({"--headless", "--bot-levels", "5", "--bot-aim-error", "25", "--bot-reaction", "0.35"});
    ASSERT_EQ(parsed.error, "");
    EXPECT_DOUBLE_EQ(parsed.options.botAimError, 25);
    EXPECT_DOUBLE_EQ(parsed.options.botReaction, 0.35);
    EXPECT_EQ(ParseOptions({"--headless", "--bot", "10", "--bot-reaction", "0.2"}).error, "");
    EXPECT_NE(ParseOptions({"--headless", "--bot-aim-error", "25"}).error, "");  // no bot
    EXPECT_TRUE(ParseOptions({"--headless", "--bot-levels", "5", "--bot-shop-focused"}).options.botShopFocused);
    EXPECT_NE(ParseOptions({"--headless", "--bot", "10", "--bot-shop-focused"}).error, "");
    EXPECT_NE(ParseOptions({"--headless", "--bot-levels", "5", "--bot-aim-error", "-1"}).error, "");
    EXPECT_NE(ParseOptions({"--headless", "--bot-levels", "5", "--bot-aim-error", "nan"}).error, "");
    EXPECT_NE(ParseOptions({"--headless", "--bot-levels", "5", "--bot-reaction", "6"}).error, "");
    EXPECT_NE(ParseOptions({"--headless", "--bot-levels", "5", "--bot-reaction", "0.2s"}).error, "");
}

}  // namespace
}  // namespace zp
