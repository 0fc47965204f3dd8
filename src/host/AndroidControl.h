#pragma once

#include <functional>
#include <optional>
#include <string>

#include "host/ControlsBase.h"

namespace zp {

// The bridge to the host application: calls its methods by name and keeps
// the callbacks that its answers trigger. Slots are overwritten by each
// request. A complete, error or skip answer ends the request and empties
// them all: a second answer for the same video, with no request waiting for
// it, is logged and ignored, so a video pays once. A close ends only the
// close slot: a host may tell the reward after the video was shut, and the
// complete that follows still pays.
class AndroidControl : public ControlsBase<AndroidControl> {
public:
    using Callback = std::function<void()>;

    Callback AdCompleteCallback;
    Callback AdSkipCallback;
    Callback AdCloseCallback;
    Callback AdErrorCallback;
    Callback AdReadyCallback;

    void CallAndroidFunc(const std::string& funcName, const std::string& para, Callback complete, Callback close,
                         Callback error);
    void CallAndroidFunc(const std::string& funcName, const std::string& para, Callback complete, Callback error);
    // Phone only; `ready` is accepted and not stored.
    void CallAndroidFunc(const std::string& funcName, const std::string& para, Callback ready);
    // Phone only: `para` alone when `parb` is missing or empty, else both.
    void CallAndroidOnEvent(const std::string& funcName, const std::string& para,
                            const std::optional<std::string>& parb = std::nullopt);

    void CompleteCallback();
    void SkipCallback();
    void ErrorCallback();
    void CloseCallback();
    void ReadyCallback();
    // Every answer still awaited is dropped (the screen it belonged to is gone).
    void ForgetRequests();

private:
    // Runs the slot's callback of the request waiting, if any, after
    // emptying every slot; logs `nothingWaiting` (if given) when none is set.
    void Answer(Callback AndroidControl::*slot, const char* nothingWaiting);
    void Dispatch(const std::string& funcName, const std::string& para);
};

}  // namespace zp
