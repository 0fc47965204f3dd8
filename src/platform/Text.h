#pragma once

#include <string>

#include "platform/Component.h"
#include "platform/Math.h"

namespace zp {

// A UI text label.
class Text : public Component {
public:
    std::string text;
    Color color = Color::White();
    int fontSize = 36;
};

}  // namespace zp
