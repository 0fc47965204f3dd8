#pragma once

#include <optional>
#include <string_view>
#include <vector>

namespace zp {

// Parses the authoring form of an integer list: decimal whole numbers
// separated by ",", each optionally signed and surrounded by spaces
// ("3,5,7", "0"). Returns nothing when any piece is empty or not a 32-bit
// decimal integer; "" is malformed too (it is one empty piece).
std::optional<std::vector<int>> ParseListText(std::string_view text);

// Appends the parsed pieces of `text` to `list`, leaving out pieces that
// parse to 0 when `skipZero` is set. Malformed text appends nothing and
// yields false.
bool AppendListText(std::string_view text, std::vector<int>& list, bool skipZero = false);

}  // namespace zp
