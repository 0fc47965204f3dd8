// Heap allocations of the game itself over a whole bot run of the first 20
// levels, as a player plays them: the bot starts every battle, aims at the
// heads, uses the props it is given, revives, lets battles go and takes the
// next level. Counted per frame (from the start of the scene's frame to its
// end), leaving out the first second of every battle, when the battle's
// pools take their size and the level's waves are set up, and everything the
// bot and the driver do between frames (reading the state, writing lines).
// The driver's own reporters are detached (its saved, sound and log lines
// are its output, not the game's work), and the host is a phone that takes
// every call and does nothing with it.
//
// Reported: frames counted, allocations over them, the frames that
// allocated, the same for the first seconds, and the wall time; a summary
// line gives the counts even when the bot's run stops early. With
// ZPOST_ALLOCATION_SITES=N set, the N call stacks that allocated most in the
// counted frames go to stderr (symbols need -rdynamic or addr2line).
#include <execinfo.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "app/Bot.h"
#include "app/Driver.h"
#include "app/Game.h"
#include "app/Options.h"
#include "data/BattleTally.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/hostbridge/Host.h"
#include "platform/physics/PhysicsWorld.h"
#include "support/AllAllocations.h"

namespace {

using zp::bench::AllAllocations;

// A phone that hears every call and answers none by itself.
class QuietPhone : public zp::Host {
public:
    zp::HostPlatform platform() const override { return zp::HostPlatform::Android; }
    void Call(std::string_view, std::span<const std::string_view>) override { ++calls; }
    long calls = 0;
};

constexpr double kFirstSecond = 1.0;

// Call stacks of the counted allocations, kept in a table made before the
// run (the hook must not allocate).
struct Sites {
    static constexpr int kDepth = 16;
    static constexpr std::size_t kMax = 1 << 16;
    struct Site {
        std::array<void*, kDepth> stack{};
        long count = 0;
    };
    std::vector<Site> table = std::vector<Site>(kMax);
    std::size_t used = 0;
    bool armed = false;

    void Note() {
        if (!armed) return;
        armed = false;  // backtrace may itself allocate on its first use
        Site site;
        backtrace(site.stack.data(), kDepth);
        for (std::size_t i = 0; i < used; ++i) {
            if (table[i].stack == site.stack) {
                ++table[i].count;
                armed = true;
                return;
            }
        }
        if (used < kMax) {
            site.count = 1;
            table[used++] = site;
        }
        armed = true;
    }
    void Print(int top) {
        std::sort(table.begin(), table.begin() + static_cast<long>(used),
                  [](const Site& a, const Site& b) { return a.count > b.count; });
        for (int i = 0; i < top && i < static_cast<int>(used); ++i) {
            std::fprintf(stderr, "%ld allocations at\n", table[i].count);
            char** names = backtrace_symbols(table[i].stack.data(), kDepth);
            for (int k = 2; k < kDepth && names; ++k) std::fprintf(stderr, "    %s\n", names[k]);
            std::free(names);
        }
    }
};
Sites* gSites = nullptr;

struct FrameCount {
    long frames = 0, allocations = 0, allocatingFrames = 0;
    void Add(long n) {
        ++frames;
        allocations += n;
        allocatingFrames += n > 0 ? 1 : 0;
    }
};

void BM_BotRunAllocations(benchmark::State& state) {
    const int levels = static_cast<int>(state.range(0));
    for (auto _ : state) {
        zp::Log::SetStderr(false);
        const auto folder = std::filesystem::temp_directory_path() /
                            ("zpost-play-bench-" +
                             std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()));
        std::filesystem::create_directories(folder);
        zp::Options options;
        options.headless = true;
        options.savePath = (folder / "save.db").string();
        options.language = "en";
        options.seed = 1;
        std::string error;
        auto game = zp::Game::Start(options, "", error);
        if (!game) {
            state.SkipWithError(error.c_str());
            return;
        }
        std::ostringstream driverOut, botOut;
        QuietPhone phone;
        FrameCount play, firstSeconds;
        bool botFailed = false;
        const auto start = std::chrono::steady_clock::now();
        {
            zp::Driver driver(*game, driverOut);
            driver.Detach();
            zp::Host::Set(&phone);
            zp::Log::SetKeepLines(false);
            game->BuildScene();
            zp::Scene& scene = game->scene();
            long atFrameBegin = 0;
            bool running = false;
            double battleFrom = 0;
            const char* sitesWanted = std::getenv("ZPOST_ALLOCATION_SITES");
            std::unique_ptr<Sites> sites = sitesWanted ? std::make_unique<Sites>() : nullptr;
            gSites = sites.get();
            if (gSites) zp::bench::gAllocationHook = [] { gSites->Note(); };
            zp::Connection begin = scene.frameBegin.Connect([&] {
                atFrameBegin = AllAllocations();
                if (gSites) gSites->armed = running && scene.time().time - battleFrom >= kFirstSecond;
            });
            zp::Connection end = scene.frameEnd.Connect([&] {
                const long made = AllAllocations() - atFrameBegin;
                const zp::BattleTally* tally = zp::BattleTally::Instance;
                const bool now = tally && tally->Running();
                if (now && !running) battleFrom = scene.time().time;
                running = now;
                (running && scene.time().time - battleFrom < kFirstSecond ? firstSeconds : play).Add(made);
                if (gSites) gSites->armed = false;
            });
            zp::Bot bot(*game, driver, botOut);
            zp::Bot::Plan plan;
            plan.untilLevel = levels;
            botFailed = bot.Run(plan, error) != 0;
            zp::bench::gAllocationHook = nullptr;
            if (sites) sites->Print(std::atoi(sitesWanted));
            gSites = nullptr;
            zp::Host::Set(nullptr);
            game->Stop();
        }
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        game.reset();
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
        state.counters["frames"] = static_cast<double>(play.frames);
        state.counters["allocs"] = static_cast<double>(play.allocations);
        state.counters["allocating_frames"] = static_cast<double>(play.allocatingFrames);
        state.counters["allocs_per_frame"] =
            play.frames > 0 ? static_cast<double>(play.allocations) / static_cast<double>(play.frames) : 0.0;
        state.counters["first_second_frames"] = static_cast<double>(firstSeconds.frames);
        state.counters["first_second_allocs"] = static_cast<double>(firstSeconds.allocations);
        state.counters["host_calls"] = static_cast<double>(phone.calls);
        state.counters["wall_s"] = seconds;
        // The counts also when the bot's run stops early (a failed run shows
        // no counters): they cover the frames played up to there.
        std::printf("counted frames %ld, allocations %ld, frames that allocate %ld, first seconds %ld / %ld%s\n",
                    play.frames, play.allocations, play.allocatingFrames, firstSeconds.frames,
                    firstSeconds.allocations, botFailed ? " (the bot's run stopped early)" : "");
        std::fflush(stdout);
        if (botFailed) state.SkipWithError(error.c_str());
    }
}

BENCHMARK(BM_BotRunAllocations)->Arg(20)->ArgName("levels")->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace

BENCHMARK_MAIN();
