#include "host/AndroidControl.h"

#include "host/StandInVideo.h"
#include "platform/core/Log.h"
#include "platform/host/Host.h"

namespace zp {
namespace {

// Empty text becomes a call with no arguments, not a call with one empty string.
// CallAndroidOnEvent does not use this, so its first argument is passed even when empty.
std::vector<std::string> OptionalArg(const std::string& para) {
    if (para.empty()) return {};
    return {para};
}

}  // namespace

// The slots must be filled before Dispatch, because the development host can run CompleteCallback
// inside that call.
void AndroidControl::CallAndroidFunc(const std::string& funcName, const std::string& para, Callback complete,
                                     Callback close, Callback error) {
    AdCompleteCallback = std::move(complete);
    AdCloseCallback = std::move(close);
    AdErrorCallback = std::move(error);
    Dispatch(funcName, para);
}

void AndroidControl::CallAndroidFunc(const std::string& funcName, const std::string& para, Callback complete,
                                     Callback error) {
    AdCompleteCallback = std::move(complete);
    AdErrorCallback = std::move(error);
    Dispatch(funcName, para);
}

void AndroidControl::CallAndroidFunc(const std::string& funcName, const std::string& para, Callback) {
    Host& host = Host::Current();
    if (host.platform() == HostPlatform::Android) host.Call(funcName, OptionalArg(para));
}

void AndroidControl::CallAndroidOnEvent(const std::string& funcName, const std::string& para,
                                        const std::optional<std::string>& parb) {
    Host& host = Host::Current();
    if (host.platform() != HostPlatform::Android) return;
    if (!parb || parb->empty()) {
        host.Call(funcName, {para});
    } else {
        host.Call(funcName, {para, *parb});
    }
}

void AndroidControl::Dispatch(const std::string& funcName, const std::string& para) {
    Host& host = Host::Current();
    switch (host.platform()) {
        case HostPlatform::Android:
            host.Call(funcName, OptionalArg(para));
            break;
        case HostPlatform::IOS:
            break;
        case HostPlatform::Development:
            // No phone: a rewarded video plays the scene's stand-in, which
            // answers when it ends or is closed; the rest succeed at once.
            if (funcName == "showRwAd" && StandInVideo::Play()) break;
            // Reached for requests other than "showRwAd", and for that one when Play returns
            // false. When Play returns true, the video answers later itself.
            CompleteCallback();
            break;
    }
}

void AndroidControl::Answer(Callback AndroidControl::*slot, const char* nothingWaiting) {
    // Taken out before the call: a request is answered once (a second
    // "complete" for the same video pays nothing), and the callback may
    // start another request that fills the slots anew.
    Callback callback = std::move(this->*slot);
    // A moved-from std::function has an unspecified value, so the slot just taken is also cleared
    // explicitly.
    AdCompleteCallback = nullptr;
    AdCloseCallback = nullptr;
    AdErrorCallback = nullptr;
    AdSkipCallback = nullptr;
    if (callback) {
        callback();
    } else if (nothingWaiting) {
        Log::Debug(nothingWaiting);
    }
}

void AndroidControl::CompleteCallback() { Answer(&AndroidControl::AdCompleteCallback, "AdCompleteCallback is null"); }

void AndroidControl::SkipCallback() {
    Log::Debug("AndroidControl call Fail");
    Answer(&AndroidControl::AdSkipCallback, nullptr);
}

void AndroidControl::ErrorCallback() {
    Log::Debug("AndroidControl call Fail");
    Answer(&AndroidControl::AdErrorCallback, nullptr);
}

void AndroidControl::CloseCallback() { Answer(&AndroidControl::AdCloseCallback, "AdCloseCallback is null"); }

void AndroidControl::ReadyCallback() {
    if (AdReadyCallback) {
        // Runs a copy, so the callback may replace AdReadyCallback without destroying the function
        // being executed.
        Callback callback = AdReadyCallback;
        callback();
    }
}

}  // namespace zp
