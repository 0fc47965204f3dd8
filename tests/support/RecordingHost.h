// A host that plays a phone in tests: it keeps every call the game makes.
#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/hostbridge/Host.h"

namespace zp {

// Keeps the game's host calls in the order they were made. The method and argument views are
// copied into owned strings, so a record can still be compared after the caller's text is gone.
// The list grows until a test clears it.
class RecordingHost : public Host {
public:
    struct CallRecord {
        std::string method;
        std::vector<std::string> args;
        bool operator==(const CallRecord&) const = default;
    };

    explicit RecordingHost(HostPlatform kind = HostPlatform::Android) : kind_(kind) {}
    HostPlatform platform() const override { return kind_; }
    void Call(std::string_view method, std::span<const std::string_view> args) override {
        calls.push_back({std::string(method), std::vector<std::string>(args.begin(), args.end())});
    }
    // Matches the method name exactly, whatever the arguments were.
    std::size_t CountOf(const std::string& method) const {
        std::size_t n = 0;
        for (const auto& c : calls) n += c.method == method ? 1 : 0;
        return n;
    }

    std::vector<CallRecord> calls;

private:
    HostPlatform kind_;
};

}  // namespace zp
