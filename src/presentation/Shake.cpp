#include "presentation/Shake.h"

#include <string>

#include "host/AndroidControl.h"

namespace zp {

void Shake::ShakeDuration(int milliseconds) {
    AndroidControl::Instance().CallAndroidFunc("Shake", std::to_string(milliseconds), nullptr);
}

}  // namespace zp
