#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace zp {

// What kind of device the game believes it runs on; the ad bridge dispatches on it.
enum class HostPlatform { Android, IOS, Development };

// The application that hosts the game on a phone: it is called by method
// name and answers later with named messages (delivered by the app layer to
// the scene's message receiver). A call hands over views of its words, so
// that calling builds nothing on the heap: a host that keeps them copies them.
class Host {
public:
    virtual ~Host() = default;
    virtual HostPlatform platform() const = 0;
    virtual void Call(std::string_view method, std::span<const std::string_view> args) = 0;

    // The host of this run; a development host until the app installs another.
    static Host& Current();
    // Non-owning; nullptr restores the development host.
    static void Set(Host* host);
};

// Stands in for a phone while developing: calls are dropped.
class DevelopmentHost : public Host {
public:
    HostPlatform platform() const override { return HostPlatform::Development; }
    void Call(std::string_view, std::span<const std::string_view>) override {}
};

}  // namespace zp
