#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace zp {

class GameObject;

// Shows the floating damage numbers over the field.
class TextManager : public Component {
public:
    static TextManager* Instance;

    Ref<GameObject> textContent;  // parent of every floating number

    // What was shown last, for the driver's report.
    int shownCount = 0;
    std::string lastText;
    Vector3 lastPoint;
    bool lastHeadShot = false;

    // A floating number at a screen point; head shots in their own style.
    void ShowText(const std::string& text, Vector3 screenPoint, bool headShot);

protected:
    void Awake() override { Instance = this; }
    void OnDestroy() override {
        if (Instance == this) Instance = nullptr;
    }
};

}  // namespace zp
