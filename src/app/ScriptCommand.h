#pragma once

#include <string>
#include <vector>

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

// How a script line's arguments are read.
enum class ScriptArguments {
    None,       // no argument
    Frames,     // N, whole frames within [min, max]
    Seconds,    // S, seconds within [min, max]
    Count,      // N, a whole number within [min, max]
    Path,       // OWNER/FIELD
    Point,      // X Y on the screen
    Move,       // DX DY that keep a finger on the screen
    PathPoint,  // OWNER/FIELD X Y
    Answer,     // a host answer
    Clock,      // +S or -S, at most max seconds
};

// One kind of script line: its name, how it is written, its range and what
// it does. The parser reads lines by this table, and the table of script
// lines in the headless driver's documentation is this one (a test holds
// the two together).
struct ScriptLineForm {
    const char* name;
    ScriptCommand::Kind kind;
    ScriptArguments arguments;
    const char* written;  // the arguments as the documentation writes them, e.g. "X Y"
    long long min = 0, max = 0;  // for the numbers of Frames, Seconds, Count and Clock
    const char* help = "";
};

// Every script line, in the documentation's order.
const std::vector<ScriptLineForm>& ScriptLineForms();

// The range of a form's arguments as the documentation's table gives it
// ("0 to 216000 (an hour)", "a point on the 1920×1080 screen"), or "".
std::string ScriptLineRange(const ScriptLineForm& form);

// The documentation's table of script lines, in Markdown, made from the forms.
std::string ScriptLinesTable();

// Reads one line; false with `error` set (without the line number) when the
// line is bad: an unknown command, a wrong number of arguments, a number
// that is no number or out of range.
bool ParseScriptLine(const std::string& line, ScriptCommand& command, std::string& error);

// `text` cut to a readable length for a message, with "..." where it was cut.
std::string ScriptExcerpt(const std::string& text);

}  // namespace zp
