// A finger that drags a prop from its button on the battle panel onto the
// middle of the road, as a player does.
#pragma once

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIInput.h"
#include "props/PropUI.h"

namespace zp::testing {

// Down on the button's middle, three moves a frame apart to the road's
// middle (960, 450), up; a frame of 1/60 s after each.
inline void DragPropOut(Scene& scene, const PropUI& button) {
    constexpr float kFrame = 1.0f / 60.0f;
    const Rect r = button.gameObject()->GetComponent<RectTransform>()->WorldRect();
    UIInput& input = UIInput::For(scene);
    input.Down({r.x + r.width / 2, r.y + r.height / 2});
    scene.Tick(kFrame);
    for (float x : {500.0f, 800.0f, 960.0f}) {
        input.Move({x, 450});
        scene.Tick(kFrame);
    }
    input.Up();
    scene.Tick(kFrame);
}

}  // namespace zp::testing
