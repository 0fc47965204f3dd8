#include "app/Driver.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "app/Aimer.h"
#include "app/Game.h"
#include "app/OwnerField.h"
#include "app/ScriptCommand.h"
#include "app/ScriptedHost.h"
#include "app/StateReport.h"
#include "app/StressField.h"
#include "flow/UIManager.h"
#include "host/AndroidHelper.h"
#include "platform/core/Format.h"
#include "platform/core/Log.h"
#include "platform/core/Run.h"
#include "platform/core/Scene.h"
#include "platform/storage/SaveStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIInput.h"
#include "presentation/SoundManager.h"

namespace zp {

Driver::Driver(Game& game, std::ostream& out) : game_(game), out_(out) { Attach(); }

Driver::~Driver() { Detach(); }

void Driver::Attach() {
    host_ = std::make_unique<ScriptedHost>([this](const std::string& method, const std::vector<std::string>& args) {
        Emit({{"t", GameSeconds()}, {"host", method}, {"args", args}});
    });
    // Host gets a bare pointer while host_ keeps the ownership, so Detach clears it there before
    // it destroys the object.
    Host::Set(host_.get());
    // A script's run reads a clock of its own, so that the same script plays
    // the same way on any day: a fixed moment plus the game time, moved by
    // the script's clock lines.
    Run::Get().wallClock([] {
        // Before a scene exists the clock stands at the epoch; at 90 seconds of game time it reads
        // one and a half minutes past it, plus any clock lines.
        const Scene* scene = Scene::CurrentOrNull();
        const double seconds = scene ? scene->time().time : 0.0;
        return kScriptEpoch + std::chrono::duration_cast<std::chrono::system_clock::duration>(
                                  std::chrono::duration<double>(seconds));
    });
    Log::SetStderr(false);
    Log::SetListener([this](const LogLine& line) {
        Emit({{"t", GameSeconds()}, {"log", line.level == LogLevel::Debug ? "debug" : "error"}, {"text", line.text}});
    });
    // Flushed at once: a line printed is a write that reached the file, even
    // if the game is killed right after.
    savedListener_ = game_.store().saved.Connect([this](const std::string& key) {
        OrderedJson line = {{"t", GameSeconds()}, {"saved", key}};
        if (reportValues_) {
            const std::string text = game_.store().GetText(key).value_or("");
            // Parsing is told not to throw: a stored text that is not JSON comes back discarded
            // and is reported as a plain string.
            OrderedJson value = OrderedJson::parse(text, nullptr, false);
            line["value"] = value.is_discarded() ? OrderedJson(text) : value;
        }
        Emit(std::move(line));
        out_.flush();
    });
    saveFailedListener_ = game_.store().saveFailed.Connect([this](const std::string& key) {
        Emit({{"t", GameSeconds()}, {"saveFailed", key}});
        out_.flush();
    });
    soundListener_ = SoundManager::operationPlayed.Connect([this](const std::string& operation) {
        Emit({{"t", GameSeconds()}, {"sound", operation}});
    });
}

void Driver::Detach() {
    // host_ doubles as the mark of being attached, so a Detach called by hand and the destructor's
    // after it do the work once.
    if (!host_) return;
    savedListener_.Disconnect();
    saveFailedListener_.Disconnect();
    soundListener_.Disconnect();
    // The listener captures this driver, so it has to go before the driver does; log lines then
    // return to stderr.
    Log::SetListener(nullptr);
    Log::SetStderr(true);
    Run::Get().wallClock(nullptr);
    Host::Set(nullptr);
    host_.reset();
}

double Driver::GameSeconds() const {
    Scene* scene = Scene::CurrentOrNull();
    double t = scene ? scene->time().time : 0.0;
    // Four decimals keep the frame times short and still distinct: one frame, 1/60 s, prints as
    // 0.0167 and two as 0.0333.
    return std::round(t * 10000.0) / 10000.0;
}

void Driver::Emit(OrderedJson line) {
    // Bytes that are not valid UTF-8 are replaced; the default handler would throw on them and end
    // the run over a log text.
    out_ << line.dump(-1, ' ', false, OrderedJson::error_handler_t::replace) << '\n';
}

void Driver::Frames(long count) {
    // The step is fixed, whatever time the frame really takes, so 60 frames make one game second
    // on any machine.
    for (long i = 0; i < count; ++i) game_.scene().Tick(kFrameSeconds);
}

bool Driver::Click(const std::string& path, std::string& error) {
    std::size_t slash = path.find('/');
    if (slash == std::string::npos || slash == 0 || slash + 1 == path.size()) {
        error = "click needs OWNER/FIELD, not \"" + ScriptExcerpt(path) + "\"";
        return false;
    }
    GameObject* field = FindOwnerField(game_.scene(), path);
    Button* button = field ? field->GetComponent<Button>() : nullptr;
    if (!button) {
        error = "no button " + ScriptExcerpt(path);
        return false;
    }
    if (!button->Press()) {
        // Not a bad line: a player could not have pressed it either.
        Emit({{"t", GameSeconds()}, {"click", path}, {"taken", false}});
    }
    return true;
}

namespace {

// A battle on screen: the battle's panel is up.
bool BattleOn() {
    const UIManager* ui = UIManager::Instance.get();
    return ui && ui->gameUI && ui->gameUI->activeInHierarchy();
}

}  // namespace

void Driver::Refused(const char* command, OrderedJson argument, const std::string& why) {
    Emit({{"t", GameSeconds()}, {command, std::move(argument)}, {"refused", why}});
}

bool Driver::Aim(long frames, float seconds, std::string& error) {
    constexpr long kLook = 2;  // frames between two looks
    // Not a bad line: the script is right, the game is elsewhere (a guide or
    // a dialog did not take the start, the battle is over).
    if (!BattleOn()) {
        Refused("aim", seconds, "no battle on");
        return true;
    }
    // A finger the script holds is lifted first: the aiming finger is the only one.
    if (fingerDown_) {
        UIInput::For(game_.scene()).Up();
        fingerDown_ = false;
    }
    Aimer aimer;
    AimView view;  // read from the scene: a whole state report a look costs more than the battle
    bool quit = false;
    for (long done = 0; done < frames; done += kLook) {
        // The battle is over or was left: nothing more to aim at.
        if (!BattleOn() || !AimView::FromScene(game_.scene(), view)) break;
        const std::string line = aimer.Next(view);
        if (!line.empty() && !Execute(line, quit, error)) return false;
        Frames(std::min(kLook, frames - done));
    }
    const std::string up = aimer.Release();
    return up.empty() || Execute(up, quit, error);
}

bool Driver::Drag(const std::string& path, Vector2 to, std::string& error) {
    if (fingerDown_) {
        error = "drag while the finger is down (say up first)";
        return false;
    }
    GameObject* field = FindOwnerField(game_.scene(), path);
    auto* rect = field ? field->GetComponent<RectTransform>() : nullptr;
    if (!rect) {
        error = "nothing on the screen at " + ScriptExcerpt(path);
        return false;
    }
    if (!field->activeInHierarchy()) {
        // Not a bad line: a player could not have dragged it either.
        Emit({{"t", GameSeconds()}, {"drag", path}, {"taken", false}});
        return true;
    }
    // Down on the element's middle, then a move a frame to the point, so the
    // game sees the drag as a finger would make it.
    const Rect box = rect->WorldRect();
    const Vector2 from{box.x + box.width / 2, box.y + box.height / 2};
    UIInput& input = UIInput::For(game_.scene());
    input.Down(from);
    Frames(1);
    for (int step = 1; step <= kDragSteps; ++step) {
        const float t = static_cast<float>(step) / kDragSteps;
        input.Move(from + (to - from) * t);
        Frames(1);
    }
    input.Up();
    finger_ = to;
    return true;
}

bool Driver::Execute(const std::string& line, bool& quit, std::string& error) {
    using Kind = ScriptCommand::Kind;
    ScriptCommand command;
    if (!ParseScriptLine(line, command, error)) return false;
    const Vector2 p = command.point;
    switch (command.kind) {
        case Kind::None:
            return true;
        case Kind::Frames:
        case Kind::Wait:
            Frames(command.frames);
            return true;
        case Kind::Click:
            return Click(command.word, error);
        case Kind::Drag:
            return Drag(command.word, p, error);
        case Kind::Down:
        case Kind::Move: {
            const bool down = command.kind == Kind::Down;
            if (!down && !fingerDown_) {
                error = "move without a finger down";
                return false;
            }
            if (down && fingerDown_) {
                error = "down while the finger is already down (say up first)";
                return false;
            }
            UIInput& input = UIInput::For(game_.scene());
            if (down) {
                input.Down(p);
            } else {
                input.Move(p);
            }
            fingerDown_ = true;
            finger_ = p;
            return true;
        }
        case Kind::Up:
            if (!fingerDown_) {
                error = "up without a finger down";
                return false;
            }
            UIInput::For(game_.scene()).Up();
            fingerDown_ = false;
            return true;
        case Kind::Swipe: {
            if (fingerDown_) {
                error = "swipe while a finger is down (say up first)";
                return false;
            }
            // From the middle of the screen unless a finger position was given before.
            const Vector2 from = finger_;
            const Vector2 to = from + p;
            if (to.x < 0 || to.x > ScriptCommand::kScreenWidth || to.y < 0 || to.y > ScriptCommand::kScreenHeight) {
                error = Format("swipe from {} {} would leave the 1920 by 1080 screen", from.x, from.y);
                return false;
            }
            UIInput& input = UIInput::For(game_.scene());
            input.Down(from);
            input.Move(to);
            input.Up();
            finger_ = to;
            return true;
        }
        case Kind::Host:
            AndroidHelper::Instance->Receive(command.word);
            return true;
        case Kind::Clock:
            Run::Get().AdvanceClock(std::chrono::seconds{command.clockSeconds});
            return true;
        case Kind::Aim:
            return Aim(command.frames, command.seconds, error);
        case Kind::Stress: {
            if (!BattleOn()) {
                error = "stress needs a battle on (click UIButtons/startGame first)";
                return false;
            }
            const int placed = StressField::Spawn(static_cast<int>(command.count));
            Emit({{"t", GameSeconds()}, {"stress", placed}});
            return true;
        }
        case Kind::State:
            Emit({{"t", GameSeconds()}, {"state", StateReport(game_.scene())}});
            return true;
        case Kind::Summary:
            Emit({{"t", GameSeconds()}, {"summary", SummaryReport(game_.scene())}});
            return true;
        case Kind::Save:
            Emit({{"t", GameSeconds()}, {"save", game_.store().All()}});
            return true;
        case Kind::Quit:
            quit = true;
            return true;
    }
    return true;
}

int Driver::Run(std::istream& script, std::string& error) {
    std::string line;
    int number = 0;
    bool quit = false;
    while (!quit && std::getline(script, line)) {
        ++number;
        std::string lineError;
        bool done = false;
        try {
            done = Execute(line, quit, lineError);
        } catch (const std::exception& e) {
            // A fault of the game, not of the line; the run stops the way a bad line does.
            lineError = std::string("the game failed on it (") + e.what() + ")";
        }
        if (!done) {
            error = "script line " + std::to_string(number) + ": " + lineError + " (\"" + ScriptExcerpt(line) + "\")";
            return 2;
        }
    }
    return 0;
}

}  // namespace zp
