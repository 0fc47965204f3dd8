#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/hostbridge/Host.h"

namespace zp {

// The host of headless runs: it plays a phone, reports every call, and its
// answers come from the script's `host` lines rather than at once.
class ScriptedHost : public Host {
public:
    using Reporter = std::function<void(const std::string& method, const std::vector<std::string>& args)>;

    explicit ScriptedHost(Reporter reporter) : reporter_(std::move(reporter)) {}

    HostPlatform platform() const override { return HostPlatform::Android; }
    void Call(const std::string& method, const std::vector<std::string>& args) override {
        if (reporter_) reporter_(method, args);
    }

    // The message the host sends for a script answer ("complete" ->
    // "AdCompleteCallback", "home" -> "HomePressed"); empty for an unknown answer.
    static std::string MessageFor(const std::string& answer);

private:
    Reporter reporter_;
};

}  // namespace zp
