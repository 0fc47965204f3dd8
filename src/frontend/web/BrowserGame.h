#pragma once

#include <string>

#include "frontend/WindowGame.h"

namespace zp {

// What the page needs from the game besides what the window does: the
// game's state and the places of its buttons, for the page's hooks (tests,
// a host page).
class BrowserGame : public WindowGame {
public:
    // The snapshot the headless driver's `state` command prints, as JSON text.
    virtual std::string StateJson() = 0;
    // The driver's `summary` line about the battle played last or under way.
    virtual std::string SummaryJson() = 0;
    // The canvas rect of the UI element OWNER/FIELD, as JSON text
    // ({"x","y","width","height","active"}, canvas pixels from the bottom
    // left), or "null" when there is none.
    virtual std::string RectJson(const std::string& path) = 0;
};

}  // namespace zp
