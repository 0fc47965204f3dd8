/*
 * Sends each log line to up to three places: stderr, a listener and a kept list that Contains
 * searches. All functions share one state, which is used without a lock.
 */
#include "platform/Log.h"

#include <algorithm>
#include <cstdio>

namespace zp {
namespace {

struct LogState {
    bool toStderr = true;
    bool keepLines = true;
    std::function<void(const LogLine&)> listener;
    std::vector<LogLine> lines;
};

// Built on first use, so logging also works during the start-up of other static objects.
LogState& State() {
    static LogState state;
    return state;
}

}  // namespace

void Log::Write(LogLevel level, std::string text) {
    LogState& state = State();
    if (state.toStderr) {
        std::fprintf(stderr, "[%s] %s\n", level == LogLevel::Debug ? "debug" : "error", text.c_str());
    }
    LogLine line{level, std::move(text)};
    if (state.listener) state.listener(line);
    // Comes last because it moves the line away, after the listener has read it.
    if (state.keepLines) state.lines.push_back(std::move(line));
}

void Log::SetStderr(bool enabled) { State().toStderr = enabled; }

void Log::SetKeepLines(bool keep) {
    State().keepLines = keep;
    if (!keep) State().lines.clear();
}

void Log::SetListener(std::function<void(const LogLine&)> listener) { State().listener = std::move(listener); }

const std::vector<LogLine>& Log::Lines() { return State().lines; }

// Sees only kept lines and matches `text` anywhere within a line of the same level.
bool Log::Contains(LogLevel level, std::string_view text) {
    const auto& lines = State().lines;
    return std::any_of(lines.begin(), lines.end(), [&](const LogLine& line) {
        return line.level == level && line.text.find(text) != std::string::npos;
    });
}

void Log::Clear() { State().lines.clear(); }

}  // namespace zp
