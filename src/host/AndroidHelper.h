#pragma once

#include <string_view>

#include "platform/core/SceneSingleton.h"

namespace zp {

// Receives the host's answers, named exactly as the host sends them, and
// hands them to the bridge.
class AndroidHelper : public SceneSingleton<AndroidHelper> {
public:
    void AdCompleteCallback();
    void AdSkipCallback();
    void AdCloseCallback();
    void AdErrorCallback();
    void AdReadyCallback();

    // Delivers a message by name; false when the name is not one of the five.
    bool Receive(std::string_view message);
};

}  // namespace zp
