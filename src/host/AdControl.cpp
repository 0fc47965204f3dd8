/*
 * Turns each kind of advertisement request into a host method name and passes it to the shared
 * AndroidControl with the caller's callbacks.
 */
#include "host/AdControl.h"

namespace zp {

// The two empty callbacks select the overload that clears the complete and error slots.
void AdControl::ShowSplash(const std::string& id) {
    AndroidControl::Instance().CallAndroidFunc("showSplash", id, Callback{}, Callback{});
}

void AdControl::ShowIntAd(const std::string& id, Callback succ, Callback fail) {
    AndroidControl::Instance().CallAndroidFunc("showIntAd", id, std::move(succ), std::move(fail));
}

void AdControl::ShowRwAd(const std::string& id, Callback complete, Callback close, Callback fail) {
    AndroidControl::Instance().CallAndroidFunc("showRwAd", id, std::move(complete), std::move(close), std::move(fail));
}

}  // namespace zp
