/*
 * Splits text at commas and turns each piece into an integer, all or nothing. Appending goes
 * through the same parser, so the target list is touched only after the whole text has proved
 * valid.
 */
#include "data/ListText.h"

#include <charconv>

namespace zp {
namespace {

std::string_view Trim(std::string_view piece) {
    while (!piece.empty() && piece.front() == ' ') piece.remove_prefix(1);
    while (!piece.empty() && piece.back() == ' ') piece.remove_suffix(1);
    return piece;
}

std::optional<int> ParsePiece(std::string_view piece) {
    piece = Trim(piece);
    // from_chars takes "-" but not "+".
    if (!piece.empty() && piece.front() == '+') {
        piece.remove_prefix(1);
        // Without this test "+-5" would lose its plus and be read as -5.
        if (!piece.empty() && piece.front() == '-') return std::nullopt;
    }
    if (piece.empty()) return std::nullopt;
    int value = 0;
    auto [end, error] = std::from_chars(piece.data(), piece.data() + piece.size(), value);
    // A number too large for int sets the error; "12a" parses but stops early, which the end test
    // catches.
    if (error != std::errc() || end != piece.data() + piece.size()) return std::nullopt;
    return value;
}

}  // namespace

std::optional<std::vector<int>> ParseListText(std::string_view text) {
    std::vector<int> values;
    std::size_t start = 0;
    while (true) {
        std::size_t comma = text.find(',', start);
        // A trailing comma leaves one more, empty piece, so "3," is rejected like "3,,5".
        std::string_view piece = text.substr(start, comma == std::string_view::npos ? text.npos : comma - start);
        std::optional<int> value = ParsePiece(piece);
        if (!value) return std::nullopt;
        values.push_back(*value);
        if (comma == std::string_view::npos) return values;
        start = comma + 1;
    }
}

bool AppendListText(std::string_view text, std::vector<int>& list, bool skipZero) {
    std::optional<std::vector<int>> values = ParseListText(text);
    if (!values) return false;
    for (int value : *values) {
        // "0,4,0" appends just 4 when skipZero is set, and still returns true.
        if (skipZero && value == 0) continue;
        list.push_back(value);
    }
    return true;
}

}  // namespace zp
