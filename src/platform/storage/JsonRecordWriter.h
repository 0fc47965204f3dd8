#pragma once

// Writes a record (see JsonRecord.h) as the very text Json(record).dump()
// gives (keys in byte order, leaves formatted by nlohmann-json itself), but
// into a buffer it keeps, without building the JSON tree: the player record
// written at every coin makes no heap allocations once the buffer has grown
// (a text field still makes one for its leaf).

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "platform/storage/JsonRecord.h"

namespace zp {

class JsonRecordWriter {
public:
    JsonRecordWriter()
        : serializer_(std::make_shared<nlohmann::detail::output_string_adapter<char, std::string>>(text_), ' ') {}
    JsonRecordWriter(const JsonRecordWriter&) = delete;
    JsonRecordWriter& operator=(const JsonRecordWriter&) = delete;

    // The text, valid until the next Write.
    template <Record T>
    const std::string& Write(const T& record) {
        text_.clear();
        WriteValue(record);
        return text_;
    }

private:
    template <typename F>
    void WriteValue(const F& value) {
        if constexpr (Record<F>) {
            WriteRecord(value);
        } else if constexpr (IsVector<F>::value) {
            text_.push_back('[');
            bool first = true;
            for (const auto& item : value) {
                if (!first) text_.push_back(',');
                first = false;
                WriteValue(item);
            }
            text_.push_back(']');
        } else if constexpr (std::is_enum_v<F>) {
            WriteLeaf(Json(static_cast<std::underlying_type_t<F>>(value)));
        } else if constexpr (std::is_arithmetic_v<F>) {
            WriteLeaf(Json(value));  // numbers and booleans: nothing allocated
        } else {
            WriteLeaf(Json(value));
        }
    }

    void WriteLeaf(const Json& leaf) { serializer_.dump(leaf, false, false, 0); }

    // Fields in the order of the tree's keys: byte order of their names.
    template <typename R>
    void WriteRecord(const R& record) {
        R& fields = const_cast<R&>(record);
        const std::vector<const char*>& order = SortedNames<R>();
        text_.push_back('{');
        for (std::size_t i = 0; i < order.size(); ++i) {
            if (i > 0) text_.push_back(',');
            text_.push_back('"');
            text_.append(order[i]);  // field names are plain identifiers: nothing to escape
            text_.append("\":");
            VisitFields(fields, [&](const char* name, auto& field) {
                if (std::strcmp(name, order[i]) == 0) WriteValue(field);
            });
        }
        text_.push_back('}');
    }

    template <typename R>
    static const std::vector<const char*>& SortedNames() {
        static const std::vector<const char*> names = [] {
            std::vector<const char*> list;
            R probe{};
            VisitFields(probe, [&](const char* name, auto&) { list.push_back(name); });
            std::sort(list.begin(), list.end(), [](const char* a, const char* b) { return std::strcmp(a, b) < 0; });
            return list;
        }();
        return names;
    }

    std::string text_;
    nlohmann::detail::serializer<Json> serializer_;
};

}  // namespace zp
