#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace zp {

class Text;

// The floating damage number: it pops up, hops sideways and shrinks away
// within a second, then goes back to the pool.
class TextAnimation : public Component {
public:
    Ref<zp::Text> text;
    std::string normal;    // font of an ordinary hit
    std::string headshot;  // font of a head shot

    void Show(const std::string& str, bool isHeadShot);
    // The second and third stage of the shrink.
    void EndMagnify();
    // Back to the pool.
    void OnAnimationComplete();
};

}  // namespace zp
