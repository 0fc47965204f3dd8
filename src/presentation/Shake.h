#pragma once

namespace zp {

// Phone vibration, served by the host application.
class Shake {
public:
    // Asks the host for a vibration of that many milliseconds, unless the
    // player switched vibration off.
    static void ShakeDuration(int milliseconds);
};

}  // namespace zp
