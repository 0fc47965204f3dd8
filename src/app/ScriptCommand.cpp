#include "app/ScriptCommand.h"

#include <charconv>
#include <cctype>
#include <cmath>
#include <sstream>
#include <vector>

#include "app/ScriptedHost.h"
#include "platform/core/Excerpt.h"

namespace zp {
namespace {

constexpr float kFrameSeconds = 1.0f / 60.0f;

std::vector<std::string> Words(const std::string& line) {
    std::vector<std::string> words;
    std::istringstream in(line);
    for (std::string w; in >> w;) words.push_back(w);
    return words;
}

bool ParseFloat(const std::string& text, float& out) {
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc{} && end == text.data() + text.size() && std::isfinite(out);
}

bool ParseLong(const std::string& text, long& out) {
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc{} && end == text.data() + text.size();
}

std::string Quoted(const std::string& text) { return "\"" + ScriptExcerpt(text) + "\""; }

}  // namespace

std::string ScriptExcerpt(const std::string& text) { return Excerpt(text); }

bool ParseScriptLine(const std::string& rawLine, ScriptCommand& command, std::string& error) {
    using Kind = ScriptCommand::Kind;
    command = ScriptCommand{};
    const std::vector<std::string> w = Words(rawLine.substr(0, rawLine.find('#')));
    if (w.empty()) return true;
    const std::string& cmd = w[0];
    // OWNER/FIELD: a named object below a named object.
    auto ownerPath = [&](const std::string& path) {
        const std::size_t slash = path.find('/');
        if (slash == std::string::npos || slash == 0 || slash + 1 == path.size()) {
            error = cmd + " needs OWNER/FIELD, not " + Quoted(path);
            return false;
        }
        command.word = path;
        return true;
    };
    auto arity = [&](std::size_t n) {
        if (w.size() == n + 1) return true;
        error = ScriptExcerpt(cmd) + " takes " + std::to_string(n) + (n == 1 ? " argument" : " arguments");
        return false;
    };
    // X Y within the screen, or DX DY that a finger on the screen can move.
    auto point = [&](bool isMove, std::size_t at = 1) {
        float x = 0, y = 0;
        if (!ParseFloat(w[at], x) || !ParseFloat(w[at + 1], y)) {
            error = cmd + (isMove ? " needs DX DY in pixels" : " needs X Y in pixels");
            return false;
        }
        const float left = isMove ? -ScriptCommand::kScreenWidth : 0.0f;
        const float bottom = isMove ? -ScriptCommand::kScreenHeight : 0.0f;
        if (x < left || x > ScriptCommand::kScreenWidth || y < bottom || y > ScriptCommand::kScreenHeight) {
            const char* rule = isMove ? " moves at most the screen's 1920 by 1080 pixels, not "
                                      : " needs a point on the 1920 by 1080 screen, not ";
            error = cmd + rule + ScriptExcerpt(w[at]) + " " + ScriptExcerpt(w[at + 1]);
            return false;
        }
        command.point = {x, y};
        return true;
    };

    if (cmd == "frames") {
        if (!arity(1)) return false;
        long n = 0;
        if (!ParseLong(w[1], n) || n < 0 || n > ScriptCommand::kMaxFrames) {
            error = "frames needs a whole number of frames from 0 to " + std::to_string(ScriptCommand::kMaxFrames) +
                    ", not " + Quoted(w[1]);
            return false;
        }
        command.kind = Kind::Frames;
        command.frames = n;
    } else if (cmd == "wait" || cmd == "aim") {
        if (!arity(1)) return false;
        float seconds = 0;
        if (!ParseFloat(w[1], seconds) || !(seconds >= 0) || seconds > ScriptCommand::kMaxWaitSeconds) {
            error = cmd + " needs seconds from 0 to 3600, not " + Quoted(w[1]);
            return false;
        }
        command.kind = cmd == "wait" ? Kind::Wait : Kind::Aim;
        command.seconds = seconds;
        // Whole frames until at least that much time has passed; within range by the check above.
        command.frames = static_cast<long>(std::ceil(seconds / kFrameSeconds - 1e-4));
    } else if (cmd == "click") {
        if (!arity(1) || !ownerPath(w[1])) return false;
        command.kind = Kind::Click;
    } else if (cmd == "drag") {
        if (!arity(3) || !ownerPath(w[1]) || !point(false, 2)) return false;
        command.kind = Kind::Drag;
    } else if (cmd == "down" || cmd == "move") {
        if (!arity(2) || !point(false)) return false;
        command.kind = cmd == "down" ? Kind::Down : Kind::Move;
    } else if (cmd == "up") {
        if (!arity(0)) return false;
        command.kind = Kind::Up;
    } else if (cmd == "swipe") {
        if (!arity(2) || !point(true)) return false;
        command.kind = Kind::Swipe;
    } else if (cmd == "host") {
        if (!arity(1)) return false;
        command.word = ScriptedHost::MessageFor(w[1]);
        if (command.word.empty()) {
            error = "host answers complete, close, error, skip, ready or home, not " + Quoted(w[1]);
            return false;
        }
        command.kind = Kind::Host;
    } else if (cmd == "clock") {
        if (!arity(1)) return false;
        const std::string& text = w[1];
        long long seconds = 0;
        const bool signedText = !text.empty() && (text[0] == '+' || text[0] == '-');
        const char* digits = text.data() + 1;
        auto [end, ec] = signedText ? std::from_chars(digits, text.data() + text.size(), seconds)
                                    : std::from_chars_result{text.data(), std::errc::invalid_argument};
        if (!signedText || ec != std::errc{} || end != text.data() + text.size() || text.size() < 2 ||
            !std::isdigit(static_cast<unsigned char>(text[1])) || seconds > ScriptCommand::kMaxClockSeconds) {
            error = "clock needs +SECONDS or -SECONDS, at most " + std::to_string(ScriptCommand::kMaxClockSeconds) +
                    ", not " + Quoted(text);
            return false;
        }
        command.kind = Kind::Clock;
        command.clockSeconds = text[0] == '-' ? -seconds : seconds;
    } else if (cmd == "stress") {
        if (!arity(1)) return false;
        long n = 0;
        if (!ParseLong(w[1], n) || n < 1 || n > ScriptCommand::kMaxStress) {
            error = "stress needs a whole number of zombies from 1 to " + std::to_string(ScriptCommand::kMaxStress) +
                    ", not " + Quoted(w[1]);
            return false;
        }
        command.kind = Kind::Stress;
        command.count = n;
    } else if (cmd == "state" || cmd == "summary" || cmd == "save" || cmd == "quit") {
        if (!arity(0)) return false;
        command.kind = cmd == "state"     ? Kind::State
                       : cmd == "summary" ? Kind::Summary
                       : cmd == "save"    ? Kind::Save
                                          : Kind::Quit;
    } else {
        error = "unknown command " + Quoted(cmd);
        return false;
    }
    return true;
}

}  // namespace zp
