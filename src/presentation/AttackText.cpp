#include "presentation/AttackText.h"

#include <charconv>
#include <cstdint>

namespace zp {

std::string AttackText::Shorten(std::string_view s) {
    std::int64_t n = 0;
    const char* begin = s.data();
    const char* end = s.data() + s.size();
    // from_chars takes no leading '+', which is no decimal text of a number here either.
    auto [stop, ec] = std::from_chars(begin, end, n);
    if (s.empty() || ec != std::errc{} || stop != end) return std::string(s);
    if (s.size() < 5) return std::string(s);
    if (s.size() <= 8) return std::to_string(n / 1000) + "K";
    return std::to_string(n / 1000000) + "M";
}

void AttackText::SetText(std::string_view s) { text = Shorten(s); }

}  // namespace zp
