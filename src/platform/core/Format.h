#pragma once

#include <string>
#include <utility>

#include <fmt/format.h>

namespace zp {

// Text with "{}" placeholders, checked against its arguments when compiled:
// the runtime's formatting (the log's too), for messages the game builds.
template <typename... Args>
using FormatString = fmt::format_string<Args...>;

template <typename... Args>
std::string Format(FormatString<Args...> format, Args&&... args) {
    return fmt::format(format, std::forward<Args>(args)...);
}

}  // namespace zp
