#pragma once

#include <string>
#include <string_view>

#include "platform/ui/Text.h"

namespace zp {

// A text that shows a number with its thousands shortened: 12345 as "12K",
// 123456789 as "123M". The rule counts characters, not the value: five to
// eight characters are shown in thousands, nine or more in millions.
class AttackText : public Text {
public:
    // Sets the shown text from the decimal integer `s`.
    void SetText(std::string_view s);
    const std::string& GetText() const { return text; }

    // The shortened form of `s`. A text that is not a whole number (or one
    // too long for 64 bits) is shown as it is.
    static std::string Shorten(std::string_view s);
};

}  // namespace zp
