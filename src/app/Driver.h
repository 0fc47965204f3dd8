#pragma once

#include <chrono>
#include <istream>
#include <memory>
#include <ostream>
#include <string>

#include "platform/core/Event.h"
#include "platform/core/Math.h"
#include "platform/storage/JsonRecord.h"

namespace zp {

class Game;
class ScriptedHost;

// Plays a script against a running game and reports what happens as JSON
// lines. Commands, one a line ("#" starts a comment):
//   frames N | wait S | click OWNER/FIELD | down X Y | move X Y | up |
//   drag OWNER/FIELD X Y | swipe DX DY | aim S | host ANSWER | clock +S|-S | stress N | state |
//   summary | save | quit
// A drag puts the finger down on the element's middle, moves it to (X, Y) in
// kDragSteps moves a frame apart and lifts it there.
class Driver {
public:
    static constexpr float kFrameSeconds = 1.0f / 60.0f;
    static constexpr int kDragSteps = 12;
    // The wall clock of a scripted run starts here (2026-01-01T00:00:00Z).
    static constexpr std::chrono::system_clock::time_point kScriptEpoch{std::chrono::seconds{1767225600}};

    Driver(Game& game, std::ostream& out);
    ~Driver();

    // Runs until the script ends or says quit. Returns the exit code:
    // 0, or 2 after a bad line (the message, naming the line, goes to `error`).
    int Run(std::istream& script, std::string& error);

    // Runs one line; false with `error` set when the line is bad.
    bool Execute(const std::string& line, bool& quit, std::string& error);

    // Installs the scripted host and the log, save and host reporters.
    // Called by the constructor; undone by the destructor.
    void Attach();
    void Detach();

    // Saved lines carry the value written as well:
    // {"t":…,"saved":KEY,"value":…} (the kill test compares them with the file).
    void ReportSavedValues(bool on) { reportValues_ = on; }

private:
    void Frames(long count);
    void Emit(OrderedJson line);
    double GameSeconds() const;
    bool Click(const std::string& path, std::string& error);
    // `aim S`: for S seconds, or until a result dialog opens, a finger keeps
    // the crosshair on the nearest zombie's head (a new look every other
    // frame), then lifts.
    // Refused (a `refused` line) when no battle is on.
    bool Aim(long frames, float seconds, std::string& error);
    // {"t":…,COMMAND:ARGUMENT,"refused":WHY}: a line that cannot act where
    // the game stands, which a player could not have done either.
    void Refused(const char* command, OrderedJson argument, const std::string& why);
    bool Drag(const std::string& path, Vector2 to, std::string& error);

    Game& game_;
    std::ostream& out_;
    std::unique_ptr<ScriptedHost> host_;
    Connection savedListener_;
    Connection saveFailedListener_;
    Connection soundListener_;
    bool fingerDown_ = false;
    bool reportValues_ = false;
    Vector2 finger_{960.0f, 540.0f};  // where a swipe starts: the last finger position
};

}  // namespace zp
