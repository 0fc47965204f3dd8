/*
 * Reports broken use of scene-wide single objects: reaching for one that is not there logs, prints
 * to stderr and aborts, while a second live one is only logged.
 */
#include "platform/core/SceneSingleton.h"

#include <cstdio>
#include <cstdlib>
#include <cxxabi.h>
#include <memory>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

namespace zp::singleton_detail {
namespace {

std::string Readable(const std::type_info& type) {
    int status = 0;
    // __cxa_demangle allocates with malloc, hence std::free as the deleter. If demangling fails,
    // the raw type name is returned.
    std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    return status == 0 && name ? std::string(name.get()) : std::string(type.name());
}

std::string Where(const Component& c) { return c.gameObject() ? c.gameObject()->Path() : std::string("?"); }

}  // namespace

void Missing(const std::type_info& type) {
    const std::string name = Readable(type);
    Log::Error("No {0} in the scene: the game always has one", name);
    std::fprintf(stderr, "zpost: no live %s\n", name.c_str());
    std::abort();
}

void Duplicate(const std::type_info& type, const Component& live, const Component& second) {
    Log::Error("A second {0} on '{1}' while the one on '{2}' is live", Readable(type), Where(second), Where(live));
}

}  // namespace zp::singleton_detail
