#pragma once

#include <memory>

#include "app/web/BrowserHost.h"
#include "frontend/web/BrowserGame.h"

namespace zp {

class Driver;
class Game;

// The game as the page sees it: the window's session, with the state
// snapshot and the places of the buttons for the page's hooks, and the
// browser as the phone's host.
class BrowserSession : public BrowserGame {
public:
    explicit BrowserSession(Game& game);
    ~BrowserSession() override;

    Scene* BuildScene(std::string& error) override;
    bool RunLine(const std::string& line, bool& quit, std::string& error) override;
    bool ParseTiming(const std::string& line, long& frames, float& seconds, bool& isWait) const override;
    void TogglePause() override;
    void ToggleFrameRate() override;
    void WindowHidden() override;
    int FrameRateCap() const override;
    bool HighGraphics() const override;
    void SpawnStressField(int count) override;
    void SpawnZombieKinds() override;
    std::size_t ZombiesOnField() const override;
    WeaponType WeaponKind(int weaponId) const override;
    std::vector<Texture> PaintSurfaces() const override;
    void Stop() override;

    std::string StateJson() override;
    std::string SummaryJson() override;
    std::string RectJson(const std::string& path) override;

private:
    Game& game_;
    std::unique_ptr<Driver> driver_;
    BrowserHost host_;
};

}  // namespace zp
