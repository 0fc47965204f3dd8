#pragma once

#include "platform/host/Host.h"

namespace zp {

// The host of the browser build: the page plays the phone's app. Vibration
// goes to the browser's vibration call, analytics events to the page (the
// console and a hook a host page replaces); rewarded videos and
// interstitials are granted at once, as the development host grants them.
class BrowserHost : public Host {
public:
    HostPlatform platform() const override { return HostPlatform::Android; }
    void Call(const std::string& method, const std::vector<std::string>& args) override;
};

}  // namespace zp
