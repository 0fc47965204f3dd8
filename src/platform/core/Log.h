#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include <fmt/format.h>

namespace zp {

enum class LogLevel { Debug, Error };

struct LogLine {
    LogLevel level;
    std::string text;
};

// The game's debug and error log. Lines go to stderr (unless muted), to a
// memory sink that tests read, and to an optional listener (the headless
// driver turns them into JSON lines).
class Log {
public:
    template <typename... Args>
    static void Debug(std::string_view format, Args&&... args) {
        Format(LogLevel::Debug, format, fmt::make_format_args(args...));
    }
    template <typename... Args>
    static void Error(std::string_view format, Args&&... args) {
        Format(LogLevel::Error, format, fmt::make_format_args(args...));
    }

    // A line is formatted only when something hears it (stderr, the memory
    // sink, a listener), into text the log keeps from line to line: a line
    // printed in play allocates nothing unless a sink keeps it.
    static void Format(LogLevel level, std::string_view format, fmt::format_args args);
    static void Write(LogLevel level, std::string_view text);

    static void SetStderr(bool enabled);
    static void SetListener(std::function<void(const LogLine&)> listener);

    // Memory sink: everything written since the last Clear, for tests. A
    // long run keeps nothing there (SetKeepLines(false)): it would grow by
    // every line for as long as the game runs.
    static void SetKeepLines(bool keep);
    static const std::vector<LogLine>& Lines();
    static bool Contains(LogLevel level, std::string_view text);
    static void Clear();
};

}  // namespace zp
