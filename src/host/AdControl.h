#pragma once

#include <string>

#include "host/AndroidControl.h"
#include "host/ControlsBase.h"

namespace zp {

// The advertisement front used by the rest of the game.
class AdControl : public ControlsBase<AdControl> {
public:
    using Callback = AndroidControl::Callback;

    void ShowSplash(const std::string& id);
    void ShowIntAd(const std::string& id, Callback succ, Callback fail);
    void ShowRwAd(const std::string& id, Callback complete, Callback close, Callback fail);
};

}  // namespace zp
