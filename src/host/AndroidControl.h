#pragma once

#include <functional>
#include <optional>
#include <string>

#include "host/ControlsBase.h"

namespace zp {

// The bridge to the host application: calls its methods by name and keeps
// the callbacks that its answers trigger. Slots are overwritten by each
// request and never cleared after firing, so a late answer reaches the
// callback of the last request that set that slot.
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

private:
    void Dispatch(const std::string& funcName, const std::string& para);
};

}  // namespace zp
