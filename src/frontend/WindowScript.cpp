#include "frontend/WindowScript.h"

#include <charconv>
#include <cmath>
#include <sstream>

namespace zp {
namespace {

// As the headless driver takes them: an hour of play at most.
constexpr long kMaxFrames = 60L * 60 * 60;
constexpr float kMaxWaitSeconds = 3600.0f;

// The command and its one argument, comments cut.
bool Split(const std::string& raw, std::string& command, std::string& argument, std::size_t& words) {
    std::istringstream in(raw.substr(0, raw.find('#')));
    words = 0;
    std::string word;
    while (in >> word) {
        if (words == 0) command = word;
        if (words == 1) argument = word;
        ++words;
    }
    return words > 0;
}

}  // namespace

void WindowScript::Load(std::istream& in) {
    for (std::string line; std::getline(in, line);) lines_.push_back(line);
}

bool WindowScript::Next(double now, bool fixedStep, std::string& line, int& number) {
    if (pendingFrames_ > 0) {
        --pendingFrames_;
        return false;
    }
    if (now < waitUntil_) return false;
    while (next_ < lines_.size()) {
        const std::string& raw = lines_[next_];
        std::string command, argument;
        std::size_t words = 0;
        if (!Split(raw, command, argument, words)) {
            ++next_;  // blank lines and comments take no frame
            continue;
        }
        if ((command == "frames" || command == "wait") && words == 2) {
            if (command == "frames") {
                long frames = 0;
                auto [end, ec] = std::from_chars(argument.data(), argument.data() + argument.size(), frames);
                // The driver's limits: at most an hour (a bad number goes to the driver, which words it).
                if (ec == std::errc{} && end == argument.data() + argument.size() && frames >= 0 &&
                    frames <= kMaxFrames) {
                    ++next_;
                    if (frames == 0) continue;
                    pendingFrames_ = frames - 1;  // this frame is the first
                    return false;
                }
            } else {
                float seconds = 0;
                auto [end, ec] = std::from_chars(argument.data(), argument.data() + argument.size(), seconds);
                if (ec == std::errc{} && end == argument.data() + argument.size() && std::isfinite(seconds) &&
                    seconds >= 0 && seconds <= kMaxWaitSeconds) {
                    ++next_;
                    if (fixedStep) {
                        const long frames = static_cast<long>(std::ceil(seconds / fixedFrameSeconds_ - 1e-4));
                        if (frames == 0) continue;
                        pendingFrames_ = frames - 1;
                    } else {
                        waitUntil_ = now + seconds;
                    }
                    return false;
                }
            }
            // A bad argument: the driver words the error.
        }
        line = raw;
        number = static_cast<int>(next_) + 1;
        ++next_;
        return true;
    }
    return false;
}

}  // namespace zp
