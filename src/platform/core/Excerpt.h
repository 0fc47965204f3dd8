#pragma once

// The one cut for input echoed in a message (a path, a value, a script line,
// an attribute): long text is cut to a readable length with "..." where it
// was cut, never inside a UTF-8 sequence, and control characters show as
// "?", so that a message stays one short line whatever it was given.

#include <cstddef>
#include <string>
#include <string_view>

namespace zp {

inline constexpr std::size_t kExcerptLength = 60;

inline std::string Excerpt(std::string_view text, std::size_t length = kExcerptLength) {
    std::size_t cut = text.size();
    if (cut > length) {
        cut = length;
        while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
    }
    std::string shown;
    shown.reserve(cut + 3);
    for (char c : text.substr(0, cut)) {
        const auto u = static_cast<unsigned char>(c);
        shown.push_back(u < 0x20 || u == 0x7F ? '?' : c);
    }
    if (cut < text.size()) shown += "...";
    return shown;
}

}  // namespace zp
