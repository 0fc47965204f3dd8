#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "data/WeaponType.h"
#include "platform/render/Texture.h"

namespace zp {

class Scene;

// What the window needs from the game, and all it reaches of it: the app
// implements this over its run and hands it to RunInWindow, so the window
// code sees the runtime and this interface, never a game manager.
class WindowGame {
public:
    virtual ~WindowGame() = default;

    // Builds the scene (start-up runs here) and returns it; nothing, with
    // `error`, when start-up could not read the save (nothing was written over it).
    virtual Scene* BuildScene(std::string& error) = 0;
    // Runs one script line as the headless driver does; false with `error`
    // on a bad line, `quit` set by a quit line.
    virtual bool RunLine(const std::string& line, bool& quit, std::string& error) = 0;
    // Reads a `frames N` or `wait S` line as the driver checks it: true with
    // the whole frames of the driver's step it runs (and, for a wait, its
    // seconds); false for other lines and bad ones, which RunLine reports.
    virtual bool ParseTiming(const std::string& line, long& frames, float& seconds, bool& isWait) const = 0;
    // Esc: pauses the battle with its pause button, or, while the pause
    // dialog is open, continues it with the dialog's continue button.
    virtual void TogglePause() = 0;
    // F3: the frame-rate display on or off.
    virtual void ToggleFrameRate() = 0;
    // The window lost the focus or was minimised: a battle going on pauses.
    virtual void WindowHidden() = 0;
    // The most frames a second the player wants drawn (30 or 60).
    virtual int FrameRateCap() const = 0;
    // High graphics: the sun's shadow map; low: the cheaper shadow blobs.
    virtual bool HighGraphics() const = 0;
    // For measuring: puts `count` more zombies on the field of the running battle.
    virtual void SpawnStressField(int count) = 0;
    // For pictures: one zombie of every kind standing on the field of the running battle.
    virtual void SpawnZombieKinds() = 0;
    virtual std::size_t ZombiesOnField() const = 0;
    // The kind of a weapon by its id, for its picture.
    virtual WeaponType WeaponKind(int weaponId) const = 0;
    // The surfaces' textures, painted now (at the window's start-up only), in
    // the order the materials' "_Surface" numbers them.
    virtual std::vector<Texture> PaintSurfaces() const { return {}; }
    // Leaves the game through the normal disable steps.
    virtual void Stop() = 0;
};

// The window's own options.
struct WindowSettings {
    std::string screenshotPath;  // play the script, write its last frame here, leave
    int width = 1280;
    int height = 720;
    bool fpsReport = false;  // print frame-time figures at the end
    int stress = 0;          // for measuring: start a battle with this many extra zombies
    bool stressKinds = false;  // for pictures: start a battle with one zombie of every kind
    bool gles = false;         // an OpenGL ES 3.0 context, as the browser has, instead of OpenGL 3.3 core
    float fixedFrameSeconds = 1.0f / 60.0f;  // the script's step in a screenshot run
};

}  // namespace zp
