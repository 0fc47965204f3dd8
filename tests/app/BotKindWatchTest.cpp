/*
 * Plays made-up zombie histories to BotKindWatch and checks which of them it reports as breaking a
 * rule, then checks which level-run options ParseOptions takes together. A case gives a function
 * from time to one zombie report, built by Z; Watch calls it step by step and passes each report
 * to a single watch, stopping at the first error. An empty string therefore means the history
 * passed. Time is only a number handed to Check, so a 40 s history needs no waiting.
 */
#include "app/BotKindWatch.h"

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/Options.h"

namespace zp {
namespace {

// One zombie of the state report as the watch reads it.
OrderedJson Z(std::uint32_t life, const char* cls, const char* action, float speed = 0, float moveSpeed = 1,
              int throws = 0, bool running = false) {
    OrderedJson z = {{"hp", 10},      {"life", life},        {"class", cls},     {"action", action},
                     {"speed", speed}, {"moveSpeed", moveSpeed}, {"throws", throws}, {"look", ""}};
    // The key exists only for this class, so the other reports reach the watch without it.
    if (std::string(cls) == "SpeedChangeZombie") z["running"] = running;
    return z;
}

// Feeds the same zombie to the watch every 0.1 s for `seconds`; the
// returned error is empty when it kept the rules.
std::string Watch(const std::function<OrderedJson(double)>& zombieAt, double seconds) {
    // One watch sees the whole history; a new one for each look would have nothing earlier to
    // compare with.
    BotKindWatch watch{BotKindWatch::Limits{}};
    std::string error;
    for (double t = 0; t <= seconds; t += 0.1) {
        OrderedJson zombies = OrderedJson::array({zombieAt(t)});
        if (!watch.Check(zombies, t, error)) return error;
    }
    return {};
}

TEST(BotKindWatch, TellsAZombieThatBreaksItsKindsRulesFromOneThatKeepsThem) {
    struct Case {
        const char* name;
        std::function<OrderedJson(double)> zombie;
        double seconds;
        bool broken;
    };
    // The steady thrower's count is 1 + int(t / 4.45): 1 at 4.4 s, 2 at 4.5 s, so it keeps growing
    // while the action stays Idle. The other thrower reaches 2 at 5 s and is then fed that same
    // count for 15 s.
    const Case cases[] = {
        {"idle at its spawn, then walking", [](double t) { return t < 4 ? Z(1, "Zombie", "Idle") : Z(1, "Zombie", "Walk", 1, 1); }, 20, false},
        {"idle for good", [](double) { return Z(1, "Zombie", "Idle"); }, 20, true},
        {"the teleporter's four jumps", [](double t) { return t < 12 ? Z(1, "TeleportZombie", "Idle") : Z(1, "TeleportZombie", "Walk", 1, 1); }, 20, false},
        {"a teleporter that never walks", [](double) { return Z(1, "TeleportZombie", "Idle"); }, 20, true},
        {"a thrower throwing on", [](double t) { return Z(1, "ThrowingZombie", "Idle", 0, 1, 1 + static_cast<int>(t / 4.45)); }, 40, false},
        {"a thrower that stopped throwing", [](double t) { return Z(1, "ThrowingZombie", "Idle", 0, 1, t < 5 ? 1 : 2); }, 20, true},
        {"walking slower than its speed", [](double) { return Z(1, "Zombie", "Walk", 0.1f, 1.5f); }, 1, true},
        {"a sprinter that runs", [](double t) { return t < 5 ? Z(1, "SpeedChangeZombie", "Walk", 0.1f, 0.1f) : Z(1, "SpeedChangeZombie", "Run", 3, 3, 0, true); }, 20, false},
        {"a sprinter that crawls on", [](double) { return Z(1, "SpeedChangeZombie", "Walk", 0.1f, 0.1f); }, 20, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string error = Watch(c.zombie, c.seconds);
        EXPECT_EQ(!error.empty(), c.broken) << error;
    }
}

TEST(BotKindWatch, TheLevelRunsHelpsGoOnlyWithALevelRun) {
    EXPECT_TRUE(ParseOptions({"--headless", "--bot-levels", "9", "--bot-from", "4", "--bot-full-hp", "--bot-best-rifle",
                              "--bot-shoot-only"})
                    .error.empty());
    EXPECT_NE(ParseOptions({"--headless", "--bot", "10", "--bot-full-hp"}).error, "");
    // The first level asked for, 4, lies past the last one, 3.
    EXPECT_NE(ParseOptions({"--headless", "--bot-levels", "3", "--bot-from", "4"}).error, "");
    EXPECT_NE(ParseOptions({"--headless", "--bot-levels", "3", "--bot-from", "zero"}).error, "");
}

}  // namespace
}  // namespace zp
