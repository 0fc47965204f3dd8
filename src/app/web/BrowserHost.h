#pragma once

#include <span>
#include <string_view>

#include "platform/hostbridge/Host.h"

namespace zp {

// The host of the browser build: the page plays the phone's app. Vibration
// goes to the browser's vibration call, analytics events to the page (the
// console and a hook a host page replaces); a rewarded video plays the
// game's stand-in (host/StandInVideo) and an interstitial is granted at
// once, as on the development host.
class BrowserHost : public Host {
public:
    HostPlatform platform() const override { return HostPlatform::Android; }
    void Call(std::string_view method, std::span<const std::string_view> args) override;
};

}  // namespace zp
