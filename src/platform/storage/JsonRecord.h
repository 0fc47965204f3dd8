#pragma once

// Records (plain structs with public fields) are read from and written to
// JSON through one hand-written field list per record:
//
//   template <typename V> void VisitFields(PlayerInfo& r, V&& v) {
//       v("playerLevel", r.playerLevel);
//       v("guidance", r.guidance);
//   }
//
// From that list come to_json, an overlaying from_json (fields absent from
// the text keep the value they had, unknown fields are ignored; a field of
// the wrong type throws nlohmann::json::type_error), and ReadStrict, which
// the configuration tables use to report the first bad field by name.
//
// This header is the game's one door to nlohmann-json: code outside the
// runtime names JSON as Json (and OrderedJson, keys in insertion order).

#include <cmath>
#include <concepts>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/Excerpt.h"

namespace zp {

using Json = nlohmann::json;
using OrderedJson = nlohmann::ordered_json;

namespace detail {
struct AnyFieldVisitor {
    template <typename F>
    void operator()(const char*, F&) {}
};
}  // namespace detail

template <typename T>
concept Record = std::is_class_v<T> && requires(T& r) { VisitFields(r, detail::AnyFieldVisitor{}); };

template <typename T>
struct IsVector : std::false_type {};
template <typename T, typename A>
struct IsVector<std::vector<T, A>> : std::true_type {};

namespace detail {

// Whether a JSON integer fits F: nlohmann's get<F>() would wrap it silently.
template <typename F>
bool IntegerFits(const Json& j) {
    if (j.is_number_unsigned()) return j.get<std::uint64_t>() <= static_cast<std::uint64_t>(std::numeric_limits<F>::max());
    const std::int64_t v = j.get<std::int64_t>();
    if constexpr (std::is_signed_v<F>) {
        return v >= static_cast<std::int64_t>(std::numeric_limits<F>::min()) &&
               v <= static_cast<std::int64_t>(std::numeric_limits<F>::max());
    } else {
        return v >= 0 && static_cast<std::uint64_t>(v) <= static_cast<std::uint64_t>(std::numeric_limits<F>::max());
    }
}

// Whether a JSON number is finite and within F's range (a double beyond a
// float's range would become infinity).
template <typename F>
bool NumberFits(const Json& j) {
    if (!j.is_number_float()) return true;
    const double v = j.get<double>();
    return std::isfinite(v) && std::fabs(v) <= static_cast<double>(std::numeric_limits<F>::max());
}

// A field name from the text (not from the record) may be anything: cut.
inline std::string fmt_field(const char* name) { return std::string("field \"") + Excerpt(name) + "\""; }

template <typename F>
void WriteField(Json& j, const F& value) {
    if constexpr (Record<F>) {
        j = Json::object();
        VisitFields(const_cast<F&>(value), [&](const char* name, auto& field) { WriteField(j[name], field); });
    } else if constexpr (IsVector<F>::value) {
        j = Json::array();
        for (const auto& item : value) {
            Json element;
            WriteField(element, item);
            j.push_back(std::move(element));
        }
    } else if constexpr (std::is_enum_v<F>) {
        j = static_cast<std::underlying_type_t<F>>(value);
    } else {
        j = value;
    }
}

template <typename F>
void OverlayField(const Json& j, F& value) {
    if constexpr (Record<F>) {
        if (!j.is_object()) throw Json::type_error::create(302, "expected an object", &j);
        VisitFields(value, [&](const char* name, auto& field) {
            auto it = j.find(name);
            if (it != j.end()) OverlayField(*it, field);
        });
    } else if constexpr (IsVector<F>::value) {
        if (!j.is_array()) throw Json::type_error::create(302, "expected an array", &j);
        F list;
        for (const auto& element : j) {
            typename F::value_type item{};
            OverlayField(element, item);
            list.push_back(std::move(item));
        }
        value = std::move(list);
    } else if constexpr (std::is_enum_v<F>) {
        if (!j.is_number_integer()) throw Json::type_error::create(302, "expected an integer", &j);
        if (!IntegerFits<std::underlying_type_t<F>>(j)) throw Json::out_of_range::create(406, "integer out of range", &j);
        value = static_cast<F>(j.get<std::underlying_type_t<F>>());
    } else if constexpr (std::is_same_v<F, bool>) {
        if (!j.is_boolean()) throw Json::type_error::create(302, "expected a boolean", &j);
        value = j.get<bool>();
    } else if constexpr (std::is_integral_v<F>) {
        if (!j.is_number_integer()) throw Json::type_error::create(302, "expected an integer", &j);
        if (!IntegerFits<F>(j)) throw Json::out_of_range::create(406, "integer out of range", &j);
        value = j.get<F>();
    } else if constexpr (std::is_floating_point_v<F>) {
        if (!j.is_number()) throw Json::type_error::create(302, "expected a number", &j);
        if (!NumberFits<F>(j)) throw Json::out_of_range::create(406, "number out of range", &j);
        value = j.get<F>();
    } else if constexpr (std::is_same_v<F, std::string>) {
        if (!j.is_string()) throw Json::type_error::create(302, "expected a text", &j);
        // The game never writes one: a NUL character is damage, and C text would end there.
        if (j.get_ref<const std::string&>().find('\0') != std::string::npos) {
            throw Json::type_error::create(302, "a text with a NUL character", &j);
        }
        value = j.get<std::string>();
    } else {
        j.get_to(value);
    }
}

// `whole`: a field the record does not have is refused too (saved records,
// which the game writes whole; the tables may carry notes of their own).
template <typename F>
std::optional<std::string> StrictField(const Json& j, F& value, const std::string& where, bool whole = false) {
    if constexpr (Record<F>) {
        if (!j.is_object()) return where + ": expected an object";
        std::optional<std::string> error;
        auto pathOf = [&](const std::string& name) {
            return where.empty() ? fmt_field(name.c_str()) : where + ", " + fmt_field(name.c_str());
        };
        VisitFields(value, [&](const char* name, auto& field) {
            if (error) return;
            auto it = j.find(name);
            if (it == j.end()) {
                error = pathOf(name) + ": missing";
                return;
            }
            error = StrictField(*it, field, pathOf(name), whole);
        });
        if (error || !whole) return error;
        for (auto it = j.begin(); it != j.end(); ++it) {
            bool known = false;
            VisitFields(value, [&](const char* name, auto&) { known = known || it.key() == name; });
            if (!known) return pathOf(it.key()) + ": not a field of this record";
        }
        return std::nullopt;
    } else if constexpr (IsVector<F>::value) {
        if (!j.is_array()) return where + ": expected a list";
        value.clear();
        for (std::size_t i = 0; i < j.size(); ++i) {
            typename F::value_type item{};
            if (auto error = StrictField(j[i], item, where + "[" + std::to_string(i) + "]", whole)) return error;
            value.push_back(std::move(item));
        }
        return std::nullopt;
    } else if constexpr (std::is_enum_v<F>) {
        if (!j.is_number_integer()) return where + ": expected an integer";
        if (!IntegerFits<std::underlying_type_t<F>>(j)) return where + ": " + j.dump() + " is out of range";
        value = static_cast<F>(j.get<std::underlying_type_t<F>>());
        return std::nullopt;
    } else if constexpr (std::is_same_v<F, bool>) {
        if (!j.is_boolean()) return where + ": expected true or false";
        value = j.get<bool>();
        return std::nullopt;
    } else if constexpr (std::is_integral_v<F>) {
        if (!j.is_number_integer()) return where + ": expected an integer";
        if (!IntegerFits<F>(j)) return where + ": " + j.dump() + " is out of range";
        value = j.get<F>();
        return std::nullopt;
    } else if constexpr (std::is_floating_point_v<F>) {
        if (!j.is_number()) return where + ": expected a number";
        if (!NumberFits<F>(j)) return where + ": " + j.dump() + " is out of range";
        value = j.get<F>();
        return std::nullopt;
    } else if constexpr (std::is_same_v<F, std::string>) {
        if (!j.is_string()) return where + ": expected a text";
        if (j.get_ref<const std::string&>().find('\0') != std::string::npos) return where + ": a text with a NUL character";
        value = j.get<std::string>();
        return std::nullopt;
    } else {
        static_assert(sizeof(F) == 0, "unsupported field type");
    }
}

}  // namespace detail

template <Record T>
void to_json(Json& j, const T& record) {
    detail::WriteField(j, record);
}

template <Record T>
void from_json(const Json& j, T& record) {
    detail::OverlayField(j, record);
}

// Reads every field of `record` from `j`, requiring each to be present and
// of its type. Returns a message naming the first bad field, prefixed by
// `where` (e.g. "row 3"), or nothing on success.
template <Record T>
std::optional<std::string> ReadStrict(const Json& j, T& record, const std::string& where) {
    return detail::StrictField(j, record, where);
}

}  // namespace zp
