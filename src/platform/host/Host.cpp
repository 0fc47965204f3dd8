/*
 * Holds the process-wide host as an unowned pointer, with a static fallback while null.
 */
#include "platform/host/Host.h"

namespace zp {
namespace {
DevelopmentHost gDevelopmentHost;
Host* gHost = nullptr;
}  // namespace

Host& Host::Current() { return gHost ? *gHost : gDevelopmentHost; }

void Host::Set(Host* host) { gHost = host; }

}  // namespace zp
