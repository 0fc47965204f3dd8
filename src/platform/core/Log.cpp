#include "platform/core/Log.h"

#include <algorithm>
#include <cstdio>
#include <iterator>

#include "platform/core/Run.h"

namespace zp {
namespace {

// The memory sink; where else lines go is the run's (Run::logToStderr, logListener).
std::vector<LogLine>& Sink() {
    static std::vector<LogLine> lines;
    return lines;
}

// Off in a running game: a game that plays for hours would grow the sink by every line.
bool gKeepLines = true;

}  // namespace

void Log::Format(LogLevel level, std::string_view format, fmt::format_args args) {
    const Run& run = Run::Get();
    if (!run.logToStderr() && !run.logListener() && !gKeepLines) return;
    static fmt::memory_buffer text;  // keeps its room from line to line
    text.clear();
    fmt::vformat_to(std::back_inserter(text), format, args);
    // Write copies what it keeps before a listener may log again.
    Write(level, std::string_view(text.data(), text.size()));
}

void Log::Write(LogLevel level, std::string_view text) {
    const Run& run = Run::Get();
    if (run.logToStderr()) {
        std::fprintf(stderr, "[%s] %.*s\n", level == LogLevel::Debug ? "debug" : "error", static_cast<int>(text.size()),
                     text.data());
    }
    if (!run.logListener() && !gKeepLines) return;
    LogLine line{level, std::string(text)};
    if (run.logListener()) run.logListener()(line);
    if (gKeepLines) Sink().push_back(std::move(line));
}

void Log::SetStderr(bool enabled) { Run::Get().logToStderr(enabled); }

void Log::SetKeepLines(bool keep) {
    gKeepLines = keep;
    if (!keep) Sink().clear();
}

void Log::SetListener(std::function<void(const LogLine&)> listener) { Run::Get().logListener(std::move(listener)); }

const std::vector<LogLine>& Log::Lines() { return Sink(); }

bool Log::Contains(LogLevel level, std::string_view text) {
    const auto& lines = Sink();
    return std::any_of(lines.begin(), lines.end(), [&](const LogLine& line) {
        return line.level == level && line.text.find(text) != std::string::npos;
    });
}

void Log::Clear() { Sink().clear(); }

}  // namespace zp
