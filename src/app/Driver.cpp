#include "app/Driver.h"

#include <charconv>
#include <cmath>
#include <sstream>
#include <vector>

#include "app/Game.h"
#include "app/ScriptedHost.h"
#include "app/StateReport.h"
#include "host/AndroidHelper.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/storage/SaveStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/UIInput.h"
#include "presentation/SoundManager.h"

namespace zp {
namespace {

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
    savedListener_ = game_.store().saved.Connect([this](const std::string& key) {
        Emit({{"t", GameSeconds()}, {"saved", key}});
    });
    soundListener_ = SoundManager::operationPlayed.Connect([this](const std::string& operation) {
        Emit({{"t", GameSeconds()}, {"sound", operation}});
    });
}

void Driver::Detach() {
    if (!host_) return;
    savedListener_.Disconnect();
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

bool Driver::Execute(const std::string& rawLine, bool& quit, std::string& error) {
    std::string line = rawLine.substr(0, rawLine.find('#'));
    std::vector<std::string> w = Words(line);
    if (w.empty()) return true;
    const std::string& cmd = w[0];
    auto arity = [&](std::size_t n) {
        if (w.size() == n + 1) return true;
        error = cmd + " takes " + std::to_string(n) + (n == 1 ? " argument" : " arguments");
        return false;
    };

    if (cmd == "frames") {
        long n = 0;
        if (!arity(1)) return false;
        if (!ParseLong(w[1], n) || n < 0) {
            error = "frames needs a whole number of frames, not \"" + w[1] + "\"";
            return false;
        }
        Frames(n);
    } else if (cmd == "wait") {
        float seconds = 0;
        if (!arity(1)) return false;
        if (!ParseFloat(w[1], seconds) || seconds < 0) {
            error = "wait needs seconds, not \"" + w[1] + "\"";
            return false;
        }
        // Whole frames until at least that much real time has passed.
        Frames(static_cast<long>(std::ceil(seconds / kFrameSeconds - 1e-4)));
    } else if (cmd == "click") {
        if (!arity(1)) return false;
        return Click(w[1], error);
    } else if (cmd == "down" || cmd == "move") {
        float x = 0, y = 0;
        if (!arity(2)) return false;
        if (!ParseFloat(w[1], x) || !ParseFloat(w[2], y)) {
            error = cmd + " needs X Y in pixels";
            return false;
        }
        if (cmd == "move" && !fingerDown_) {
            error = "move without a finger down";
            return false;
        }
        if (cmd == "down" && fingerDown_) {
            error = "down while the finger is already down (say up first)";
            return false;
        }
        UIInput& input = UIInput::For(game_.scene());
        if (cmd == "down") {
            input.Down({x, y});
        } else {
            input.Move({x, y});
        }
        fingerDown_ = true;
        finger_ = {x, y};
    } else if (cmd == "up") {
        if (!arity(0)) return false;
        if (!fingerDown_) {
            error = "up without a finger down";
            return false;
        }
        UIInput::For(game_.scene()).Up();
        fingerDown_ = false;
    } else if (cmd == "swipe") {
        float dx = 0, dy = 0;
        if (!arity(2)) return false;
        if (!ParseFloat(w[1], dx) || !ParseFloat(w[2], dy)) {
            error = "swipe needs DX DY in pixels";
            return false;
        }
        if (fingerDown_) {
            error = "swipe while a finger is down (say up first)";
            return false;
        }
        // From the middle of the screen unless a finger position was given before.
        Vector2 from = finger_;
        UIInput& input = UIInput::For(game_.scene());
        input.Down(from);
        input.Move(from + Vector2{dx, dy});
        input.Up();
        finger_ = from + Vector2{dx, dy};
    } else if (cmd == "host") {
        if (!arity(1)) return false;
        std::string message = ScriptedHost::MessageFor(w[1]);
        if (message.empty()) {
            error = "host answers complete, close, error, skip or ready, not \"" + w[1] + "\"";
            return false;
        }
        AndroidHelper::Instance->Receive(message);
    } else if (cmd == "state") {
        if (!arity(0)) return false;
        Emit({{"t", GameSeconds()}, {"state", StateReport(game_.scene())}});
    } else if (cmd == "save") {
        if (!arity(0)) return false;
        Emit({{"t", GameSeconds()}, {"save", game_.store().All()}});
    } else if (cmd == "quit") {
        if (!arity(0)) return false;
        quit = true;
    } else {
        error = "unknown command \"" + cmd + "\"";
        return false;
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
            error = "script line " + std::to_string(number) + ": " + lineError + " (\"" + line + "\")";
            return 2;
        }
    }
    return 0;
}

}  // namespace zp
