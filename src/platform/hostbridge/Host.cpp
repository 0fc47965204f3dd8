/*
 * Stores the host in whatever Run::Get() returns, and falls back to one static host while that is
 * null.
 */
#include "platform/hostbridge/Host.h"

#include "platform/core/Run.h"

namespace zp {
namespace {
DevelopmentHost gDevelopmentHost;
}  // namespace

Host& Host::Current() {
    Host* host = Run::Get().host();
    return host ? *host : gDevelopmentHost;
}

void Host::Set(Host* host) { Run::Get().host(host); }

}  // namespace zp
