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
    void Call(std::string_view method, std::span<const std::string_view> args) override {
        if (reporter_) reporter_(std::string(method), std::vector<std::string>(args.begin(), args.end()));
    }

    // The message the host sends for a script answer ("complete" ->
    // "AdCompleteCallback", "home" -> "HomePressed"); empty for an unknown answer.
    static std::string MessageFor(const std::string& answer);

private:
    Reporter reporter_;
};

}  // namespace zp
