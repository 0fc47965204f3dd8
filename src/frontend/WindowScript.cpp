/*
 * Hands out a loaded script line by line, at most one for each call of Next. A call first uses up
 * frames still pending, then checks the real-time wait, and only then looks at further lines.
 */
#include "frontend/WindowScript.h"

#include <sstream>

namespace zp {
namespace {

// The command and its one argument, comments cut.
bool Split(const std::string& raw, std::string& command, std::string& argument, std::size_t& words) {
    // Without a '#', find gives npos and substr keeps the whole line.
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
        long frames = 0;
        float seconds = 0;
        bool isWait = false;
        if ((command == "frames" || command == "wait") && parseTiming_(raw, frames, seconds, isWait)) {
            ++next_;
            if (isWait && !fixedStep) {
                waitUntil_ = now + seconds;
                return false;
            }
            // A run of zero frames takes no frame, so the next line is tried in the same call.
            if (frames == 0) continue;
            // `frames 3` leaves 2 here: this call and the next two return false, and the fourth
            // moves on.
            pendingFrames_ = frames - 1;  // this frame is the first
            return false;
        }
        line = raw;
        // Counted from one, blank lines and comments included, so it matches the script's own
        // numbering.
        number = static_cast<int>(next_) + 1;
        ++next_;
        return true;
    }
    return false;
}

}  // namespace zp
