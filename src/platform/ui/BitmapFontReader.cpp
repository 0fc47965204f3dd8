/*
 * Turns the XML text of a bitmap font into a sheet size and a list of glyphs, or into one error
 * message that starts with a line number when a place in the text is at fault. Read checks the
 * size, parses the whole text with pugixml, then walks font, common and chars in that order and
 * stops at the first problem. Reader carries the two things the checks share: the line counter and
 * the caller's error string. Both refer to memory owned by the caller, so the XML text and the
 * string must outlive it.
 */
#include "platform/ui/BitmapFontReader.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <limits>

#include <pugixml.hpp>

#include "platform/core/Excerpt.h"

namespace zp {
namespace {

// Lines counted in the text as given, from 1.
std::size_t LineAt(std::string_view xml, std::ptrdiff_t offset) {
    const std::size_t end = offset < 0 ? 0 : std::min(xml.size(), static_cast<std::size_t>(offset));
    return 1 + static_cast<std::size_t>(std::count(xml.begin(), xml.begin() + static_cast<std::ptrdiff_t>(end), '\n'));
}

// Line numbers for offsets asked in rising order (the glyphs come in document
// order): each call counts on from the last, so the whole text is counted
// once. An offset before the last starts again from the beginning.
class LineCounter {
public:
    explicit LineCounter(std::string_view xml) : xml_(xml) {}

    std::size_t At(std::ptrdiff_t offset) {
        const std::size_t end = offset < 0 ? 0 : std::min(xml_.size(), static_cast<std::size_t>(offset));
        if (end < counted_) {
            counted_ = 0;
            line_ = 1;
        }
        line_ += static_cast<std::size_t>(std::count(xml_.begin() + static_cast<std::ptrdiff_t>(counted_),
                                                     xml_.begin() + static_cast<std::ptrdiff_t>(end), '\n'));
        counted_ = end;
        return line_;
    }

private:
    std::string_view xml_;
    std::size_t counted_ = 0;  // the offset counted up to
    std::size_t line_ = 1;     // the line at that offset
};

// Long or odd values and element names are cut so that the message stays
// one short line.
std::string Shown(std::string_view text) { return Excerpt(text, 40); }

std::string Quoted(std::string_view text) { return "\"" + Shown(text) + "\""; }

std::string Tag(std::string_view name) { return "<" + Shown(name) + ">"; }

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// A decimal integer within 32 bits, blanks around it and a sign allowed.
bool ParseInteger(std::string_view text, std::int32_t& out) {
    while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
    // The sign is taken off by hand because from_chars accepts no leading plus.
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    // from_chars would read a minus itself, so without this test "+-5" would pass as -5. It also
    // turns away empty text and a lone sign.
    if (text.empty() || text.front() < '0' || text.front() > '9') return false;
    // Held in 64 bits so that "-2147483648" works: its magnitude is one too large for 32 bits and
    // fits only once negated.
    std::int64_t magnitude = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), magnitude);
    // Digits must run to the end, so "12px" fails, as does a number too large for 64 bits.
    if (ec != std::errc{} || end != text.data() + text.size()) return false;
    const std::int64_t value = negative ? -magnitude : magnitude;
    if (value < std::numeric_limits<std::int32_t>::min() || value > std::numeric_limits<std::int32_t>::max()) {
        return false;
    }
    out = static_cast<std::int32_t>(value);
    return true;
}

class Reader {
public:
    Reader(std::string_view xml, std::string& error) : lines_(xml), error_(error) {}

    std::size_t Line(const pugi::xml_node& node) { return lines_.At(node.offset_debug()); }

    // The result is always false, so a caller can report and leave in one return statement.
    bool Fail(const pugi::xml_node& node, const std::string& what) {
        error_ = "line " + std::to_string(Line(node)) + ": " + what;
        return false;
    }

    bool Integer(const pugi::xml_node& element, const char* name, std::int32_t& out) {
        const pugi::xml_attribute attribute = element.attribute(name);
        const std::string tag = Tag(element.name());
        // An attribute that is present but empty passes this test and is reported as a bad number
        // instead.
        if (!attribute) return Fail(element, tag + " attribute \"" + name + "\" is missing");
        if (!ParseInteger(attribute.value(), out)) {
            return Fail(element, tag + " attribute \"" + name + "\" is " + Quoted(attribute.value()) +
                                     ", not a whole number of 32 bits");
        }
        return true;
    }

private:
    LineCounter lines_;
    std::string& error_;
};

}  // namespace

bool BitmapFontReader::Read(std::string_view xml, BitmapFontDescription& out, std::string& error) {
    // Cleared first, so nothing from an earlier read remains. A later failure can still leave the
    // sheet size and the glyphs read so far in it; the contents are complete only when true is
    // returned.
    out = BitmapFontDescription{};
    // Tested before parsing, so an oversized text costs no parse; exactly kMaxBytes is still
    // accepted.
    if (xml.size() > kMaxBytes) {
        error = "the description is " + std::to_string(xml.size()) + " bytes, more than the " +
                std::to_string(kMaxBytes) + " a font may have";
        return false;
    }
    pugi::xml_document document;
    const pugi::xml_parse_result parsed = document.load_buffer(xml.data(), xml.size());
    if (!parsed) {
        error = "line " + std::to_string(LineAt(xml, parsed.offset)) + ": not well-formed XML (" +
                parsed.description() + ")";
        return false;
    }
    Reader reader(xml, error);
    const pugi::xml_node font = document.document_element();
    if (std::strcmp(font.name(), "font") != 0) {
        return reader.Fail(font, "the document element is " + Tag(font.name()) + ", not <font>");
    }
    const pugi::xml_node common = font.child("common");
    if (!common) return reader.Fail(font, "<font> has no <common> element");
    if (!reader.Integer(common, "scaleW", out.scaleW) || !reader.Integer(common, "scaleH", out.scaleH)) return false;
    // Texture corners are fractions of the sheet: an empty sheet has none.
    if (out.scaleW < 1 || out.scaleH < 1) {
        return reader.Fail(common, "<common> sheet size " + std::to_string(out.scaleW) + " x " +
                                       std::to_string(out.scaleH) + " is empty; scaleW and scaleH must be at least 1");
    }
    const pugi::xml_node chars = font.child("chars");
    if (!chars) return reader.Fail(font, "<font> has no <chars> element");

    for (const pugi::xml_node child : chars.children()) {
        // Element names are not compared: a child with at least one attribute is read as a glyph,
        // and one with none is passed over.
        if (!child.first_attribute()) continue;
        BitmapFontChar glyph;
        glyph.line = reader.Line(child);
        // The chain stops at the first bad attribute, so the error names the earliest one in this
        // order, and the half-filled glyph is never added.
        if (!reader.Integer(child, "id", glyph.id) || !reader.Integer(child, "x", glyph.x) ||
            !reader.Integer(child, "y", glyph.y) || !reader.Integer(child, "width", glyph.width) ||
            !reader.Integer(child, "height", glyph.height) || !reader.Integer(child, "xoffset", glyph.xoffset) ||
            !reader.Integer(child, "yoffset", glyph.yoffset) || !reader.Integer(child, "xadvance", glyph.xadvance)) {
            return false;
        }
        out.chars.push_back(glyph);
    }
    // An empty <chars> also ends here, with no glyphs and error left untouched.
    return true;
}

}  // namespace zp
