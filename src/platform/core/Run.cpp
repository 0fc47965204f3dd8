/*
 * Keeps the process-wide state of a run: settings, clocks and the save store. Reset, called while
 * no scene is set, closes the store, installs new settings and reseeds the random numbers. Now
 * adds the offset built up by AdvanceClock to the wall clock, while realtimeSinceStartup ignores
 * that offset.
 */
#include "platform/core/Run.h"

#include <algorithm>
#include <cassert>

#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/storage/SaveStore.h"

namespace zp {

Run& Run::Get() {
    // Never destroyed: scenes and stores that outlive main's locals still reach it.
    static Run* run = new Run;
    return *run;
}

Run::Run() = default;
Run::~Run() = default;

int Run::LayerIndex(std::string_view name) const {
    if (name.empty() || name == "Default") return 0;
    const std::vector<std::string>& names = settings_.layerNames;
    // Index 0 is the default layer, so names[0] is layer 1; names that would land at kMaxLayers or
    // beyond are not found.
    for (std::size_t i = 0; i < names.size() && i + 1 < static_cast<std::size_t>(kMaxLayers); ++i) {
        if (names[i] == name) return static_cast<int>(i + 1);
    }
    return -1;
}

void Run::Reset(RunSettings settings) {
    assert(!scene_ && "a run is reset between scenes");
    CloseStore();
    mainCamera_ = nullptr;
    settings_ = std::move(settings);
    began_ = std::chrono::steady_clock::now();
    // Reads the member because the parameter has been moved from.
    Random::Seed(settings_.seed);
    Log::Clear();
    wallClock_ = nullptr;
    clockOffset_ = std::chrono::seconds{0};
}

std::chrono::system_clock::time_point Run::Now() const {
    using namespace std::chrono;
    const system_clock::time_point base = wallClock_ ? wallClock_() : system_clock::now();
    // The clock's ticks reach about 292 years from 1970: a move past that stops at its end.
    const seconds baseSeconds = floor<seconds>(base).time_since_epoch();
    const seconds limit = floor<seconds>(system_clock::time_point::max()).time_since_epoch();
    // Compares by subtracting from the limit, since adding first could overflow the clock's ticks.
    if (clockOffset_ > seconds{0} && baseSeconds > limit - clockOffset_) return time_point_cast<system_clock::duration>(sys_seconds{limit});
    if (clockOffset_ < seconds{0} && baseSeconds < -limit - clockOffset_) return time_point_cast<system_clock::duration>(sys_seconds{-limit});
    return base + clockOffset_;
}

void Run::AdvanceClock(std::chrono::seconds by) {
    constexpr std::chrono::seconds kMost{1000LL * 366 * 24 * 3600};
    // Clamping the step first keeps the sum within twice kMost, so it cannot overflow before the
    // outer clamp.
    clockOffset_ = std::clamp(clockOffset_ + std::clamp(by, -kMost, kMost), -kMost, kMost);
}

double Run::realtimeSinceStartup() const {
    if (settings_.realClock) return settings_.realClock();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - began_).count();
}

void Run::UseStore(std::unique_ptr<SaveStore> store) {
    CloseStore();
    store_ = std::move(store);
    SaveStore::SetInstance(store_.get());
}

void Run::CloseStore() {
    if (!store_) return;
    // Unregisters before the store is freed, but leaves a different registered instance in place.
    if (SaveStore::Instance() == store_.get()) SaveStore::SetInstance(nullptr);
    store_.reset();
}

}  // namespace zp
