/*
 * Shortens the decimal text of a coin total, cutting rather than rounding: "129999" gives "129K",
 * while "12345" stays whole.
 */
#include "economy/CoinText.h"

#include <charconv>
#include <cstdint>

#include "platform/core/Log.h"

namespace zp {

std::string CoinText::Shorten(std::string_view s) {
    std::int64_t n = 0;
    const char* end = s.data() + s.size();
    auto [stop, error] = std::from_chars(s.data(), end, n);
    // A number beyond the 64-bit range also fails to parse and comes back unchanged.
    if (s.empty() || error != std::errc{} || stop != end || s.size() <= 5) return std::string(s);
    if (s.size() <= 8) {
        Log::Debug("{0}", n);
        return std::to_string(n / 1000) + "K";
    }
    return std::to_string(n / 1000000) + "M";
}

void CoinText::SetText(std::string_view s) { text = Shorten(s); }

}  // namespace zp
