#pragma once

#include <string_view>

#include "platform/core/Event.h"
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

    // The phone's home button (or any switch away from the game): the host
    // sends "HomePressed". Static so a listener can attach in any order.
    static inline Event<AndroidHelper> homePressed;
    void HomePressed();

    // Delivers a message by name; false when the name is not one the host sends.
    bool Receive(std::string_view message);
};

}  // namespace zp
