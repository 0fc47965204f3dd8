/*
 * Plays the game in a window. PlayInWindow starts the game, copies the window's options and hands
 * RunInWindow a Session, through which the window loop reaches the game. BuildScene must come
 * before the other calls that touch the scene or run script lines, because it creates the driver
 * and the scene they use.
 */
#include "app/WindowSession.h"

#include <iostream>
#include <memory>

#include "app/Driver.h"
#include "app/Game.h"
#include "app/PropsForPictures.h"
#include "app/ScriptCommand.h"
#include "app/StressField.h"
#include "data/GameSettings.h"
#include "data/ResourceManager.h"
#include "data/WeaponConfig.h"
#include "flow/UIManager.h"
#include "frontend/FrontendLoop.h"
#include "frontend/WindowGame.h"
#include "platform/core/Scene.h"
#include "platform/ui/Button.h"
#include "scene/ArtSwitch.h"
#include "scene/SurfaceTextures.h"
#include "waves/MonsterManager.h"

namespace zp {
namespace {

// The game as the window sees it.
class Session : public WindowGame {
public:
    // Keeps a reference, so the game must outlive the session.
    Session(Game& game, bool showFps, bool propsHeld) : game_(game), showFps_(showFps), propsHeld_(propsHeld) {}

    Scene* BuildScene(std::string& error) override {
        // The driver runs the script's lines; the window plays against the
        // development host, which grants rewarded videos at once.
        driver_ = std::make_unique<Driver>(game_, std::cout);
        driver_->Detach();
        game_.BuildScene();
        // Start-up errors are asked for after the scene is built and before anything is added to
        // it; a null scene with the text in error tells the caller to give up.
        if (const auto& readError = game_.StartUpError()) {
            error = *readError;
            return nullptr;
        }
        game_.ShowFrameRate(showFps_);
        if (propsHeld_) game_.scene().CreateObject("PropsForPictures")->AddComponent<PropsForPictures>();
        return &game_.scene();
    }

    // Needs the driver that BuildScene makes; before that the pointer is null.
    bool RunLine(const std::string& line, bool& quit, std::string& error) override {
        return driver_->Execute(line, quit, error);
    }

    // Reads a line without running it. False covers both a line that does not parse and any
    // command other than Frames or Wait, and the outputs are then left untouched; the parse error
    // is dropped here.
    bool ParseTiming(const std::string& line, long& frames, float& seconds, bool& isWait) const override {
        ScriptCommand command;
        std::string error;
        if (!ParseScriptLine(line, command, error)) return false;
        if (command.kind != ScriptCommand::Kind::Frames && command.kind != ScriptCommand::Kind::Wait) return false;
        frames = command.frames;
        seconds = command.seconds;
        isWait = command.kind == ScriptCommand::Kind::Wait;
        return true;
    }

    void TogglePause() override { UIManager::Instance->TogglePause(); }

    void ToggleFrameRate() override { game_.ToggleFrameRate(); }

    std::vector<Texture> PaintSurfaces() const override { return MakeSurfaces(); }
    void WindowHidden() override { UIManager::Instance->WindowHidden(); }

    int FrameRateCap() const override { return Settings::Current().frameRateCap; }
    bool HighGraphics() const override { return Settings::Current().highGraphics; }

    void SpawnStressField(int count) override { StressField::Spawn(count); }
    void SpawnZombieKinds() override { StressField::SpawnKinds(); }

    // Counts the wave list alone; the tutorial's zombies are kept in another list.
    std::size_t ZombiesOnField() const override { return MonsterManager::Instance->zombies.size(); }

    WeaponType WeaponKind(int weaponId) const override {
        const WeaponConfig* config = ResourceManager::GetAllWeaponConfig().GetWeaponConfig(weaponId);
        // An id without a configuration is treated as an ordinary Shoots weapon, so the caller
        // gets a usable kind in any case.
        return config ? config->weaponType : WeaponType::Shoots;
    }

    // Leaves the game through the normal disable steps while the driver still exists.
    void Stop() override { game_.Stop(); }

private:
    Game& game_;
    bool showFps_;
    bool propsHeld_;
    std::unique_ptr<Driver> driver_;
};

}  // namespace

int PlayInWindow(const Options& options, const std::string& executablePath, std::istream* script) {
    std::string error;
    SetDrawsBodies(true);  // before any zombie is built
    std::unique_ptr<Game> game = Game::Start(options, executablePath, error);
    // A failed start ends here with exit code 2 and the reason on the error stream, before any
    // window is asked for.
    if (!game) {
        std::cerr << "zpost: " << error << "\n";
        return 2;
    }
    WindowSettings settings;
    settings.screenshotPath = options.screenshotPath;
    settings.width = options.windowWidth;
    settings.height = options.windowHeight;
    settings.fpsReport = options.fpsReport;
    settings.stress = options.stress;
    settings.stressKinds = options.stressKinds;
    settings.gles = options.gles;
    // Taken from the driver so that the frame length is defined in one place for both.
    settings.fixedFrameSeconds = Driver::kFrameSeconds;
    // Declared after game, so it is destroyed first and its reference stays valid to the end.
    Session session(*game, options.showFps, options.propsHeld);
    return RunInWindow(settings, session, script);
}

}  // namespace zp
