#pragma once

#include <utility>

#include "app/GameRun.h"
#include "platform/core/Run.h"
#include "platform/hostbridge/Host.h"

namespace zp::testing {

// The settings of a test run: the source tree's tables, the log kept in
// memory only (Log::Lines), and the given host.
inline RunSettings TestRunSettings(Host* host = nullptr) {
    RunSettings settings;
    settings.resourceRoot = ZPOST_TEST_RESOURCES;
    settings.logToStderr = false;
    settings.host = host;
    return settings;
}

// A fresh run of the game for one test: begun when constructed and begun
// again when destroyed, so nothing reaches the next test. Make it a
// fixture's first member (after a host it names), so that a TempSave or a
// scene declared after it lives inside the run.
class FreshRun {
public:
    explicit FreshRun(RunSettings settings = TestRunSettings()) { ResetGameRun(std::move(settings)); }
    ~FreshRun() { ResetGameRun(); }
    FreshRun(const FreshRun&) = delete;
    FreshRun& operator=(const FreshRun&) = delete;
};

// The same for tests of the runtime alone: only Run::Reset, no game state.
class FreshRuntimeRun {
public:
    explicit FreshRuntimeRun(RunSettings settings = TestRunSettings()) { Run::Get().Reset(std::move(settings)); }
    ~FreshRuntimeRun() { Run::Get().Reset(); }
    FreshRuntimeRun(const FreshRuntimeRun&) = delete;
    FreshRuntimeRun& operator=(const FreshRuntimeRun&) = delete;
};

}  // namespace zp::testing
