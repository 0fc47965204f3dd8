/*
 * Reads one line of a driver script into a ScriptCommand, without touching the game.
 * ParseScriptLine cuts off the comment, splits the rest into words and finds the form whose name
 * is the first word; LineReader then reads the other words as that form prescribes. The same table
 * of forms gives the limits used in the checks, the numbers in the error messages and the rows of
 * the documentation's table. A new command therefore starts as a row in ScriptLineForms, and needs
 * more code only when its arguments have a new shape.
 */
#include "app/ScriptCommand.h"

#include <charconv>
#include <cctype>
#include <cmath>
#include <sstream>
#include <vector>

#include "app/ScriptedHost.h"
#include "platform/core/Excerpt.h"
#include "platform/core/Format.h"

namespace zp {
namespace {

using Kind = ScriptCommand::Kind;
using Args = ScriptArguments;

constexpr float kFrameSeconds = 1.0f / 60.0f;

// Splits at any run of spaces or tabs; a blank line gives no words. There is no quoting, so an
// object whose name holds a space cannot be written in a script.
std::vector<std::string> Words(const std::string& line) {
    std::vector<std::string> words;
    std::istringstream in(line);
    for (std::string w; in >> w;) words.push_back(w);
    return words;
}

// from_chars accepts `inf` and `nan`; the isfinite test refuses them, so the range checks of the
// callers deal with ordinary numbers only.
bool ParseFloat(const std::string& text, float& out) {
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc{} && end == text.data() + text.size() && std::isfinite(out);
}

// The whole word has to be the number: `5.0`, `5s` and `+5` fail, and so does a number too large
// for a long.
bool ParseLong(const std::string& text, long& out) {
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc{} && end == text.data() + text.size();
}

// Goes through ScriptExcerpt so that an overlong word in a script does not fill the error message.
std::string Quoted(const std::string& text) { return "\"" + ScriptExcerpt(text) + "\""; }

// The readers of LineReader index the words on the strength of this count. A new kind with more
// than one argument needs a case here, as the default says one.
std::size_t ArgumentCount(Args arguments) {
    switch (arguments) {
        case Args::None: return 0;
        case Args::Point:
        case Args::Move: return 2;
        case Args::PathPoint: return 3;
        default: return 1;
    }
}

// Reads the words of one line by its form into `command`.
class LineReader {
public:
    // Keeps references only, so the form, the words, the command and the error must outlive the
    // reader. ParseScriptLine uses it within a single expression.
    LineReader(const ScriptLineForm& form, const std::vector<std::string>& w, ScriptCommand& command,
               std::string& error)
        : form_(form), w_(w), command_(command), error_(error) {}

    // There must be at least one word, the command's name; ParseScriptLine returns before this for
    // a blank line.
    bool Read() {
        const std::size_t n = ArgumentCount(form_.arguments);
        // The name counts as a word too: `drag A/B 10 20` has three arguments and four words.
        // Extra words are an error, not ignored.
        if (w_.size() != n + 1) {
            error_ = ScriptExcerpt(w_[0]) + " takes " + std::to_string(n) + (n == 1 ? " argument" : " arguments");
            return false;
        }
        // Set before the arguments are read, so a line that fails can leave a command with a kind.
        // Only the returned value tells whether it may be used.
        command_.kind = form_.kind;
        switch (form_.arguments) {
            case Args::None: return true;
            case Args::Frames: return Frames();
            case Args::Seconds: return Seconds();
            case Args::Count: return Count();
            case Args::Path: return OwnerPath(w_[1]);
            case Args::Point: return Point(false, 1);
            // This is the `swipe` line's distance. The `move` line is read as Args::Point, since
            // it names a place on the screen.
            case Args::Move: return Point(true, 1);
            // The path is word 1 and the point words 2 and 3. With both wrong, the path's error is
            // the one reported.
            case Args::PathPoint: return OwnerPath(w_[1]) && Point(false, 2);
            case Args::Answer: return Answer();
            case Args::Clock: return Clock();
        }
        return true;
    }

private:
    const std::string& name() const { return w_[0]; }

    bool Frames() {
        long n = 0;
        // Both ends are included, so `frames 0` is a good line that runs nothing.
        if (!ParseLong(w_[1], n) || n < form_.min || n > form_.max) {
            error_ = Format("{} needs a whole number of frames from {} to {}, not {}", name(), form_.min, form_.max,
                            Quoted(w_[1]));
            return false;
        }
        command_.frames = n;
        return true;
    }

    bool Seconds() {
        float seconds = 0;
        if (!ParseFloat(w_[1], seconds) || !(seconds >= static_cast<float>(form_.min)) ||
            seconds > static_cast<float>(form_.max)) {
            error_ = Format("{} needs seconds from {} to {}, not {}", name(), form_.min, form_.max, Quoted(w_[1]));
            return false;
        }
        command_.seconds = seconds;
        // Whole frames until at least that much time has passed; within range by the check above.
        command_.frames = static_cast<long>(std::ceil(seconds / kFrameSeconds - 1e-4));
        return true;
    }

    bool Count() {
        long n = 0;
        // The form's minimum is 1, so `stress 0` is an error in a script, although the window's
        // `--stress 0` is accepted.
        if (!ParseLong(w_[1], n) || n < form_.min || n > form_.max) {
            error_ = Format("{} needs a whole number of zombies from {} to {}, not {}", name(), form_.min, form_.max,
                            Quoted(w_[1]));
            return false;
        }
        command_.count = n;
        return true;
    }

    // OWNER/FIELD: a named object below a named object.
    bool OwnerPath(const std::string& path) {
        // Stricter than FindOwnerField, which takes a path without a slash: `A`, `/B` and `A/` are
        // all refused here. Only the first slash counts, so `A/B/C` passes as the owner `A` and
        // the field `B/C`. Whether the objects exist is not checked at this point.
        const std::size_t slash = path.find('/');
        if (slash == std::string::npos || slash == 0 || slash + 1 == path.size()) {
            error_ = name() + " needs OWNER/FIELD, not " + Quoted(path);
            return false;
        }
        command_.word = path;
        return true;
    }

    // X Y within the screen, or DX DY that a finger on the screen can move.
    bool Point(bool isMove, std::size_t at) {
        // `at` is the index of the first of the two words, 1 for a point alone and 2 after a path.
        float x = 0, y = 0;
        if (!ParseFloat(w_[at], x) || !ParseFloat(w_[at + 1], y)) {
            error_ = name() + (isMove ? " needs DX DY in pixels" : " needs X Y in pixels");
            return false;
        }
        // A position runs from 0 to 1920 and 0 to 1080. A distance may be as long in the negative
        // direction, so `swipe -1920 0` is the longest to the left. The ends are included.
        const float left = isMove ? -ScriptCommand::kScreenWidth : 0.0f;
        const float bottom = isMove ? -ScriptCommand::kScreenHeight : 0.0f;
        if (x < left || x > ScriptCommand::kScreenWidth || y < bottom || y > ScriptCommand::kScreenHeight) {
            // The screen's size is spelled out in these texts and in ScriptLineRange, so a change
            // of kScreenWidth or kScreenHeight has to be made there too.
            const char* rule = isMove ? " moves at most the screen's 1920 by 1080 pixels, not "
                                      : " needs a point on the 1920 by 1080 screen, not ";
            error_ = name() + rule + ScriptExcerpt(w_[at]) + " " + ScriptExcerpt(w_[at + 1]);
            return false;
        }
        command_.point = {x, y};
        return true;
    }

    bool Answer() {
        // The command keeps the host's message name, not the word from the script. An empty name
        // stands for an answer that MessageFor does not know.
        command_.word = ScriptedHost::MessageFor(w_[1]);
        if (command_.word.empty()) {
            error_ = "host answers complete, close, error, skip, ready or home, not " + Quoted(w_[1]);
            return false;
        }
        return true;
    }

    bool Clock() {
        const std::string& text = w_[1];
        long long seconds = 0;
        // The sign is required, so that a line is plainly a step forward or back and not a time to
        // set: `clock 90` is refused.
        const bool signedText = !text.empty() && (text[0] == '+' || text[0] == '-');
        const char* digits = text.data() + 1;
        // The number is read from behind the sign, because from_chars takes no `+`. Without a sign
        // nothing is read and the error code is set by hand.
        auto [end, ec] = signedText ? std::from_chars(digits, text.data() + text.size(), seconds)
                                    : std::from_chars_result{text.data(), std::errc::invalid_argument};
        // The digit test is needed because from_chars accepts a minus of its own: `+-5` would
        // otherwise be read as -5. It also makes the number non-negative, so one comparison with
        // the maximum limits both directions.
        if (!signedText || ec != std::errc{} || end != text.data() + text.size() || text.size() < 2 ||
            !std::isdigit(static_cast<unsigned char>(text[1])) || seconds > form_.max) {
            error_ = Format("clock needs +SECONDS or -SECONDS, at most {}, not {}", form_.max, Quoted(text));
            return false;
        }
        // `-90` was read as 90 and gets its sign back here.
        command_.clockSeconds = text[0] == '-' ? -seconds : seconds;
        return true;
    }

    const ScriptLineForm& form_;
    const std::vector<std::string>& w_;
    ScriptCommand& command_;
    std::string& error_;
};

}  // namespace

// Built on the first call and kept until the program ends, so references to its rows stay good.
// ParseScriptLine takes the first row that matches, so names must be unique. The two numbers in a
// row are the smallest and largest value allowed; they are 0, 0 where the arguments have no such
// limits, and `clock` uses only the largest.
const std::vector<ScriptLineForm>& ScriptLineForms() {
    static const std::vector<ScriptLineForm> forms = {
        {"frames", Kind::Frames, Args::Frames, "N", 0, ScriptCommand::kMaxFrames,
         "run N frames of 1/60 s"},
        {"wait", Kind::Wait, Args::Seconds, "S", 0, static_cast<long long>(ScriptCommand::kMaxWaitSeconds),
         "run frames until S seconds have passed"},
        {"click", Kind::Click, Args::Path, "OWNER/FIELD", 0, 0,
         "press a button, e.g. `UIButtons/startGame`, `UIManager/pause`"},
        {"down", Kind::Down, Args::Point, "X Y", 0, 0,
         "one finger down, in pixels of a 1920×1080 screen, origin bottom-left"},
        {"move", Kind::Move, Args::Point, "X Y", 0, 0,
         "the finger that is down moves there"},
        {"up", Kind::Up, Args::None, "", 0, 0,
         "the finger that is down lifts"},
        {"swipe", Kind::Swipe, Args::Move, "DX DY", 0, 0,
         "down where the finger last was (the middle of the screen at first), one move by (DX, DY), up"},
        {"drag", Kind::Drag, Args::PathPoint, "OWNER/FIELD X Y", 0, 0,
         "down on the middle of a UI element, e.g. `PropTooltip/blackHoleUI`, twelve moves a frame apart to "
         "(X, Y), up there"},
        {"aim", Kind::Aim, Args::Seconds, "S", 0, static_cast<long long>(ScriptCommand::kMaxWaitSeconds),
         "for S seconds, or until the battle is decided, a finger drags the crosshair onto the nearest "
         "zombie's head and holds it there (a finger the script held is lifted first); with no battle on it "
         "prints `{\"t\":…,\"aim\":S,\"refused\":\"no battle on\"}` and does nothing"},
        {"host", Kind::Host, Args::Answer, "ANSWER", 0, 0,
         "the host app answers; `home` is the phone's home button (the host's `HomePressed` message: a battle "
         "going on pauses)"},
        {"clock", Kind::Clock, Args::Clock, "+S or -S", 0, ScriptCommand::kMaxClockSeconds,
         "move the wall clock the offline reward reads by S whole seconds (a hundred years at most); a "
         "script's clock starts at 2026-01-01T00:00:00Z and runs with the game time"},
        {"stress", Kind::Stress, Args::Count, "N", 1, ScriptCommand::kMaxStress,
         "during a battle, N more zombies walk in through the wave director (as the window's `--stress`), "
         "reported as `{\"t\":…,\"stress\":N}`"},
        {"state", Kind::State, Args::None, "", 0, 0,
         "print a JSON snapshot of the game: screens, open dialogs and the pause, the waves, every zombie "
         "(its kind's class, buff strategy and look, the aura it stands in, its speed; the teleporter's jumps "
         "left, the thrower's throw progress, the sprinter's run, the shield's hits left), the player's hit "
         "points and hearts, slots, held weapon, ammunition and energy, fire mode, kill streak, the boost "
         "running and its time left, which boosts are still free, coins (saved and shown), the prop panel, "
         "props on the field and coins in flight, the weapon screen (the open list and each entry's id, "
         "level, lock and caption, marks, selection and price; the upgrade panel and its video offer; the "
         "category buttons), the slots with the lent weapon, the weapon offers and the offline reward "
         "(pending, saved, the rate, the ring, the dialog), the guide shown (`guide`: which, its step, the "
         "button it asks for as a `click` path, its mask's hole, the saved flags); the tutorial's standing "
         "zombies are in `zombies` with `\"guide\": true`, the settings (their values, whether the panel is "
         "open and what it reads, whether the battle's buttons stand mirrored and where the fire-mode switch, "
         "the rifle button and the first boost are), and the statistics (per weapon shots, hits, head shots, "
         "accuracy and head-shot share in per cent; kills by kind and in all; best kill streak, levels "
         "passed, seconds played, coins earned and spent; whether they wait to be saved; the panel, open or "
         "not, with the lines of its columns)"},
        {"summary", Kind::Summary, Args::None, "", 0, 0,
         "print one line about the last battle: level, result (`won` or `lost` from the moment it is decided, "
         "kept after its dialog is left; `playing` while it is undecided or when it was left undecided), shots, "
         "hits, head shots, kills (a zombie that reached the post is none), head-shot coins and the player's coins"},
        {"save", Kind::Save, Args::None, "", 0, 0,
         "print the whole save store as one JSON object (a value nested deeper than 64 levels as its text)"},
        {"quit", Kind::Quit, Args::None, "", 0, 0,
         "leave the game"},
    };
    return forms;
}

// The numbers come from the form, but `(an hour)` is fixed text that fits 216000 frames at 60 a
// second; it has to change along with kMaxFrames. The list of host answers is fixed text as well.
std::string ScriptLineRange(const ScriptLineForm& form) {
    switch (form.arguments) {
        case Args::None:
        case Args::Path: return "";
        case Args::Frames: return Format("{} to {} (an hour)", form.min, form.max);
        case Args::Seconds: return Format("{} to {} seconds", form.min, form.max);
        case Args::Count: return Format("{} to {} zombies", form.min, form.max);
        case Args::Point:
        case Args::PathPoint: return "a point on the 1920×1080 screen";
        case Args::Move: return "the finger stays on the screen";
        case Args::Answer: return "`complete`, `close`, `error`, `skip`, `ready`, `home`";
        case Args::Clock: return Format("at most {} seconds a line", form.max);
    }
    return "";
}

// The texts go into the cells as they are, so a `|` in a name or a help text would start a new
// column.
std::string ScriptLinesTable() {
    std::string table = "| command | range | what it does |\n|---|---|---|\n";
    for (const ScriptLineForm& form : ScriptLineForms()) {
        // A form without arguments has an empty `written`, never null, and is shown by its name
        // alone, as `up`, with no space after it.
        const std::string written = *form.written ? std::string(form.name) + " " + form.written : form.name;
        table += "| `" + written + "` | " + ScriptLineRange(form) + " | " + form.help + " |\n";
    }
    return table;
}

std::string ScriptExcerpt(const std::string& text) { return Excerpt(text); }

bool ParseScriptLine(const std::string& rawLine, ScriptCommand& command, std::string& error) {
    // Clears what an earlier line left, so a caller can use one command for the whole script.
    // `error` is not cleared on success.
    command = ScriptCommand{};
    // A `#` starts the comment even inside a word: `click A/B#x` reads as `click A/B`. Without
    // one, find gives npos and substr keeps the whole line.
    const std::vector<std::string> w = Words(rawLine.substr(0, rawLine.find('#')));
    // A blank or comment line is a success whose kind stays None, so the caller has to expect a
    // command that does nothing.
    if (w.empty()) return true;
    for (const ScriptLineForm& form : ScriptLineForms()) {
        // Names must match exactly, capitals included: `Quit` is an unknown command.
        if (w[0] == form.name) return LineReader(form, w, command, error).Read();
    }
    error = "unknown command " + Quoted(w[0]);
    return false;
}

}  // namespace zp
