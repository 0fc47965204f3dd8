#pragma once

#include <string>

#include "platform/core/Math.h"

namespace zp {

// One line of a driver script, read and range-checked; what it does to the
// game is the driver's part. Commands ("#" starts a comment):
//   frames N | wait S | click OWNER/FIELD | down X Y | move X Y | up |
//   drag OWNER/FIELD X Y | swipe DX DY | aim S | host ANSWER | clock +S|-S | stress N | state |
//   summary | save | quit
struct ScriptCommand {
    enum class Kind { None, Frames, Wait, Click, Down, Move, Up, Drag, Swipe, Aim, Host, Clock, Stress, State, Summary, Save,
                      Quit };

    // The longest run one line may ask for: an hour of play.
    static constexpr long kMaxFrames = 60L * 60 * 60;
    static constexpr float kMaxWaitSeconds = 3600.0f;
    // Most zombies one stress line (or the window's --stress) adds.
    static constexpr long kMaxStress = 10000;
    // Finger positions are pixels of the 1920×1080 screen, origin bottom-left.
    static constexpr float kScreenWidth = 1920.0f;
    static constexpr float kScreenHeight = 1080.0f;
    // The furthest one `clock` line moves the wall clock: a hundred years.
    static constexpr long long kMaxClockSeconds = 100LL * 366 * 24 * 3600;

    Kind kind = Kind::None;  // None: a blank or comment line
    long frames = 0;         // Frames; Wait, Aim: the whole frames of 1/60 s it runs
    float seconds = 0;       // Wait, Aim
    long count = 0;          // Stress: zombies to add
    Vector2 point;           // Down, Move, Drag: the position; Swipe: the move
    std::string word;        // Click, Drag: OWNER/FIELD; Host: the answer's message name
    long long clockSeconds = 0;  // Clock: how far the wall clock moves (back when negative)
};

// Reads one line; false with `error` set (without the line number) when the
// line is bad: an unknown command, a wrong number of arguments, a number
// that is no number or out of range.
bool ParseScriptLine(const std::string& line, ScriptCommand& command, std::string& error);

// `text` cut to a readable length for a message, with "..." where it was cut.
std::string ScriptExcerpt(const std::string& text);

}  // namespace zp
