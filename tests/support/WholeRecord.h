#pragma once

// Saved records are read whole (a missing field is damage), so a test that
// means one bad field writes a whole record with that field changed:
// `patch` laid over `whole`, objects field by field, and each element of a
// list over the first element of that list in `whole` (when it has one).

#include <string>

#include "platform/storage/JsonRecord.h"

namespace zp::testing {

inline Json Completed(const Json& whole, const Json& patch) {
    if (whole.is_object() && patch.is_object()) {
        Json result = whole;
        for (auto it = patch.begin(); it != patch.end(); ++it) {
            result[it.key()] = whole.contains(it.key()) ? Completed(whole[it.key()], it.value()) : it.value();
        }
        return result;
    }
    if (whole.is_array() && patch.is_array() && !whole.empty()) {
        Json result = Json::array();
        for (const Json& element : patch) result.push_back(Completed(whole[0], element));
        return result;
    }
    return patch;
}

// The text of `record` with `patch` (JSON text) laid over it; text that is
// no JSON object is returned as it is (it is damaged anyway).
template <typename T>
std::string WholeRecord(const T& record, const std::string& patch) {
    const Json parsed = Json::parse(patch, nullptr, false);
    if (parsed.is_discarded() || !parsed.is_object()) return patch;
    return Completed(Json(record), parsed).dump();
}

}  // namespace zp::testing
