/*
 * Connects the page's calls to a running Game: script lines go to a Driver, pause and hiding to
 * the UIManager, and state goes back as JSON text. BuildScene has to come first, because it
 * creates the driver that RunLine uses and registers the browser as host. Stop ends the game and
 * takes that registration back.
 */
#include "app/web/BrowserSession.h"

#include <iostream>

#include "app/Driver.h"
#include "app/Game.h"
#include "app/OwnerField.h"
#include "app/ScriptCommand.h"
#include "app/StateReport.h"
#include "app/StressField.h"
#include "data/GameSettings.h"
#include "data/ResourceManager.h"
#include "data/WeaponConfig.h"
#include "flow/UIManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/ui/RectTransform.h"
#include "scene/SurfaceTextures.h"
#include "waves/MonsterManager.h"

namespace zp {

BrowserSession::BrowserSession(Game& game) : game_(game) {}

// Defined here, where Driver is a complete type; the header only declares it, and unique_ptr needs
// the full type to delete it.
BrowserSession::~BrowserSession() = default;

Scene* BrowserSession::BuildScene(std::string& error) {
    // The driver runs script lines; the browser is the host.
    driver_ = std::make_unique<Driver>(game_, std::cout);
    driver_->Detach();
    // Registers the address of a member, so the session must outlive its use as host, until Stop
    // clears it. Done before the scene is built so that host calls made while building already
    // reach the browser.
    Host::Set(&host_);
    game_.BuildScene();
    if (const auto& readError = game_.StartUpError()) {
        error = *readError;
        // Null tells the caller to read error; the driver and the host registration stay in place.
        return nullptr;
    }
    return &game_.scene();
}

std::vector<Texture> BrowserSession::PaintSurfaces() const { return MakeSurfaces(); }

bool BrowserSession::RunLine(const std::string& line, bool& quit, std::string& error) {
    return driver_->Execute(line, quit, error);
}

// Parses the line without running it. False covers both a malformed line and a command that is
// neither Frames nor Wait; the outputs are then left untouched and the parser's message is
// dropped.
bool BrowserSession::ParseTiming(const std::string& line, long& frames, float& seconds, bool& isWait) const {
    ScriptCommand command;
    std::string error;
    if (!ParseScriptLine(line, command, error)) return false;
    if (command.kind != ScriptCommand::Kind::Frames && command.kind != ScriptCommand::Kind::Wait) return false;
    frames = command.frames;
    seconds = command.seconds;
    isWait = command.kind == ScriptCommand::Kind::Wait;
    return true;
}

void BrowserSession::TogglePause() { UIManager::Instance->TogglePause(); }
void BrowserSession::ToggleFrameRate() { game_.ToggleFrameRate(); }
void BrowserSession::WindowHidden() { UIManager::Instance->WindowHidden(); }
int BrowserSession::FrameRateCap() const { return Settings::Current().frameRateCap; }
bool BrowserSession::HighGraphics() const { return Settings::Current().highGraphics; }
void BrowserSession::SpawnStressField(int count) { StressField::Spawn(count); }
void BrowserSession::SpawnZombieKinds() { StressField::SpawnKinds(); }
std::size_t BrowserSession::ZombiesOnField() const { return MonsterManager::Instance->zombies.size(); }

WeaponType BrowserSession::WeaponKind(int weaponId) const {
    const WeaponConfig* config = ResourceManager::GetAllWeaponConfig().GetWeaponConfig(weaponId);
    // An id without a config is treated as a shooting weapon.
    return config ? config->weaponType : WeaponType::Shoots;
}

void BrowserSession::Stop() {
    game_.Stop();
    // Cleared after the game has stopped, so host calls made while stopping still have a receiver.
    Host::Set(nullptr);
}

std::string BrowserSession::StateJson() { return StateReport(game_.scene()).dump(); }

std::string BrowserSession::SummaryJson() { return SummaryReport(game_.scene()).dump(); }

std::string BrowserSession::RectJson(const std::string& path) {
    // A path without a slash is answered at once, with no search of the scene. The answer is the
    // JSON text null, so the caller can parse it like any other.
    if (path.find('/') == std::string::npos) return "null";
    GameObject* field = FindOwnerField(game_.scene(), path);
    auto* rect = field ? field->GetComponent<RectTransform>() : nullptr;
    if (!rect) return "null";
    const Rect box = rect->WorldRect();
    // An inactive field still gets its rectangle; "active" tells whether it and its parents are
    // switched on.
    OrderedJson out = {{"x", box.x}, {"y", box.y}, {"width", box.width}, {"height", box.height},
                       {"active", field->activeInHierarchy()}};
    return out.dump();
}

}  // namespace zp
