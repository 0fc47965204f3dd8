#include "app/Driver.h"

#include <cmath>
#include <vector>

#include "app/Game.h"
#include "app/ScriptCommand.h"
#include "app/ScriptedHost.h"
#include "app/StateReport.h"
#include "app/StressField.h"
#include "flow/UIManager.h"
#include "host/AndroidHelper.h"
#include "platform/core/Format.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/storage/SaveStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/UIInput.h"
#include "presentation/SoundManager.h"

namespace zp {
namespace {

// Depth first over the whole scene, inactive objects included.
GameObject* FindNamed(GameObject* node, const std::string& name) {
    if (node->name == name) return node;
    for (std::size_t i = 0; i < node->childCount(); ++i) {
        if (GameObject* found = FindNamed(node->GetChild(i), name)) return found;
    }
    return nullptr;
}

GameObject* FindNamed(Scene& scene, const std::string& name) {
    for (std::size_t i = 0; i < scene.rootCount(); ++i) {
        if (GameObject* found = FindNamed(scene.GetRoot(i), name)) return found;
    }
    return nullptr;
}

}  // namespace

Driver::Driver(Game& game, std::ostream& out) : game_(game), out_(out) { Attach(); }

Driver::~Driver() { Detach(); }

void Driver::Attach() {
    host_ = std::make_unique<ScriptedHost>([this](const std::string& method, const std::vector<std::string>& args) {
        Emit({{"t", GameSeconds()}, {"host", method}, {"args", args}});
    });
    Host::Set(host_.get());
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
    if (!host_) return;
    savedListener_.Disconnect();
    saveFailedListener_.Disconnect();
    soundListener_.Disconnect();
    Log::SetListener(nullptr);
    Log::SetStderr(true);
    Host::Set(nullptr);
    host_.reset();
}

double Driver::GameSeconds() const {
    Scene* scene = Scene::CurrentOrNull();
    double t = scene ? scene->time().time : 0.0;
    return std::round(t * 10000.0) / 10000.0;
}

void Driver::Emit(OrderedJson line) {
    out_ << line.dump(-1, ' ', false, OrderedJson::error_handler_t::replace) << '\n';
}

void Driver::Frames(long count) {
    for (long i = 0; i < count; ++i) game_.scene().Tick(kFrameSeconds);
}

bool Driver::Click(const std::string& path, std::string& error) {
    std::size_t slash = path.find('/');
    if (slash == std::string::npos || slash == 0 || slash + 1 == path.size()) {
        error = "click needs OWNER/FIELD, not \"" + path + "\"";
        return false;
    }
    std::string ownerName = path.substr(0, slash);
    std::string fieldName = path.substr(slash + 1);
    GameObject* owner = FindNamed(game_.scene(), ownerName);
    GameObject* field = owner ? FindNamed(owner, fieldName) : nullptr;
    Button* button = field ? field->GetComponent<Button>() : nullptr;
    if (!button) {
        error = "no button " + path;
        return false;
    }
    if (!button->Press()) {
        // Not a bad line: a player could not have pressed it either.
        Emit({{"t", GameSeconds()}, {"click", path}, {"taken", false}});
    }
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
        case Kind::Stress: {
            const UIManager* ui = UIManager::Instance.get();
            if (!ui || !ui->gameUI || !ui->gameUI->activeInHierarchy()) {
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
        if (!Execute(line, quit, lineError)) {
            error = "script line " + std::to_string(number) + ": " + lineError + " (\"" + ScriptExcerpt(line) + "\")";
            return 2;
        }
    }
    return 0;
}

}  // namespace zp
