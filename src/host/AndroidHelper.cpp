/*
 * Routes messages from the host by name: Receive picks the method, the advertisement answers go on
 * to the shared AndroidControl, and the home button raises the static event.
 */
#include "host/AndroidHelper.h"

#include "host/AndroidControl.h"

namespace zp {

void AndroidHelper::AdCompleteCallback() { AndroidControl::Instance().CompleteCallback(); }
void AndroidHelper::AdSkipCallback() { AndroidControl::Instance().SkipCallback(); }
void AndroidHelper::AdCloseCallback() { AndroidControl::Instance().CloseCallback(); }
void AndroidHelper::AdErrorCallback() { AndroidControl::Instance().ErrorCallback(); }
void AndroidHelper::AdReadyCallback() { AndroidControl::Instance().ReadyCallback(); }
void AndroidHelper::HomePressed() { homePressed.Raise(); }

// Names must match exactly, including case. True means the name was known, even if no callback was
// waiting for it.
bool AndroidHelper::Receive(std::string_view message) {
    if (message == "AdCompleteCallback") AdCompleteCallback();
    else if (message == "AdSkipCallback") AdSkipCallback();
    else if (message == "AdCloseCallback") AdCloseCallback();
    else if (message == "AdErrorCallback") AdErrorCallback();
    else if (message == "AdReadyCallback") AdReadyCallback();
    else if (message == "HomePressed") HomePressed();
    else return false;
    return true;
}

}  // namespace zp
