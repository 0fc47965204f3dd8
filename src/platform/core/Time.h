#pragma once

#include <cstdint>

namespace zp {

// Clock of one scene. Game time is real time multiplied by the time scale;
// the physics step runs on accumulated game time.
struct Time {
    static constexpr float fixedDeltaTime = 0.02f;
    // Longest game-time frame fed to the physics step, so a hitch does not
    // trigger a burst of catch-up steps.
    static constexpr float maximumDeltaTime = 1.0f / 3.0f;

    float timeScale = 1.0f;
    float deltaTime = 0.0f;          // game seconds of the current frame
    float unscaledDeltaTime = 0.0f;  // real seconds of the current frame
    double time = 0.0;               // game seconds since start
    double unscaledTime = 0.0;       // real seconds since start
    double fixedTime = 0.0;          // game seconds of physics steps run
    std::int64_t frameCount = 0;
    std::int64_t fixedStepCount = 0;
    bool inFixedStep = false;

    // The time of the current scene (there is one scene at a time).
    static Time& Get();
};

}  // namespace zp
