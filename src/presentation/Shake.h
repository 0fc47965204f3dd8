#pragma once

namespace zp {

// Phone vibration, served by the host application.
class Shake {
public:
    // A held rifle fires several rounds a second: a buzz per round would be a
    // call to the phone's vibrator per round for nothing a hand can tell
    // apart, so requests closer than this to the last one sent are dropped.
    static constexpr double kMinInterval = 0.25;  // seconds of the scene's unscaled clock

    // Asks the host for a vibration of that many milliseconds, unless the
    // player switched vibration off or the last request is too recent.
    static void ShakeDuration(int milliseconds);
    // Forgets the last request (a new run).
    static void ResetForNewRun();
};

}  // namespace zp
