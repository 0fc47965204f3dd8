#pragma once

#include <string>
#include <string_view>

#include "platform/ui/Text.h"

namespace zp {

// The coin counter's text: up to five digits as they are, six to eight in
// thousands ("123K"), nine or more in millions ("123M"). The rule counts the
// characters of the decimal text, not the value.
class CoinText : public Text {
public:
    // Shows the decimal number `s` in the short form.
    void SetText(std::string_view s);
    // Shows `s` as it is.
    void Str(std::string s) { text = std::move(s); }
    // The short form of `s`; a text that is not a whole number is kept as it is.
    static std::string Shorten(std::string_view s);
};

}  // namespace zp
