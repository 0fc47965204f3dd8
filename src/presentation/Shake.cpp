#include "presentation/Shake.h"

#include <string>

#include "data/GameSettings.h"
#include "host/AndroidControl.h"

namespace zp {

void Shake::ShakeDuration(int milliseconds) {
    // Vibration off: the host hears nothing of it.
    if (!Settings::Current().vibration) return;
    AndroidControl::Instance().CallAndroidFunc("Shake", std::to_string(milliseconds), nullptr);
}

}  // namespace zp
