#pragma once

#include <string>

#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneSingleton.h"

namespace zp {

class GameObject;

// Shows the floating damage numbers over the field.
class TextManager : public SceneSingleton<TextManager> {
public:
    Ref<GameObject> textContent;  // parent of every floating number

    // What was shown last, for the driver's report.
    int shownCount = 0;
    std::string lastText;
    Vector3 lastPoint;
    bool lastHeadShot = false;

    // A floating number at a screen point; head shots in their own style.
    void ShowText(const std::string& text, Vector3 screenPoint, bool headShot);
};

}  // namespace zp
