#pragma once

#include <string_view>

#include "platform/core/Component.h"

namespace zp {

// Receives the host's answers, named exactly as the host sends them, and
// hands them to the bridge.
class AndroidHelper : public Component {
public:
    static AndroidHelper* Instance;

    void AdCompleteCallback();
    void AdSkipCallback();
    void AdCloseCallback();
    void AdErrorCallback();
    void AdReadyCallback();

    // Delivers a message by name; false when the name is not one of the five.
    bool Receive(std::string_view message);

protected:
    void Awake() override;
    void OnDestroy() override;
};

}  // namespace zp
