/*
 * Prepares a game for the tutorial tests: a player record is written to the save, the scene is
 * started from it, and time is then advanced in whole frames. StartWith comes first, because the
 * other helpers need the scene and the two pointers are null until then. Taps pass through UIInput
 * and can be caught by whatever covers a button, while BeginBattle presses its button directly.
 */
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "data/GameData.h"
#include "data/PlayerInfo.h"
#include "flow/UIManager.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIInput.h"
#include "support/GameFixture.h"
#include "waves/MonsterManager.h"

namespace zp::testing {

// The whole game on a save at a chosen level with chosen guide flags; taps
// go through the real input, as a finger's would.
class GuideFixture : public GameFixture {
protected:
    void StartWith(int level, Guidance guidance, int coins = 0) {
        PlayerInfo info(101, coins, level, 0, 0, 1007, false, false, true, 0);
        info.guidance = guidance;
        save.store().Set(GameData::PlayerString, info);
        Start();
        ui = UIManager::Instance;
        waves = MonsterManager::Instance;
    }

    static Guidance Flags(bool startGame, bool pistol, bool shotgun, bool releaseSkill, bool upWeapon = false) {
        Guidance g;
        g.startGame = startGame;
        g.pistol = pistol;
        g.shotgun = shotgun;
        g.releaseSkill = releaseSkill;
        g.upWeapon = upWeapon;
        return g;
    }

    // Adding 0.5 rounds to the nearest frame instead of cutting off: 2.5 s give 150.5, so 150
    // frames.
    void Seconds(float s) { Frames(static_cast<int>(s * 60.0f + 0.5f)); }

    // Taken from the world rectangle, so the result is the middle wherever the pivot lies.
    static Vector2 Middle(const GameObject* object) {
        const Rect r = object->GetComponent<RectTransform>()->WorldRect();
        return {r.x + r.width / 2, r.y + r.height / 2};
    }

    // A finger down and up at a point.
    void Tap(Vector2 at) {
        UIInput& input = UIInput::For(*scene);
        input.Down(at);
        Frames(1);
        input.Up();
        Frames(1);
    }
    void Tap(const Button* button) { Tap(Middle(button->gameObject())); }

    void BeginBattle() {
        scene->Find("Canvas/UIManager/StartPanel/WeaponSelect/UIButtons/startGame")->GetComponent<Button>()->Press();
        Frames(2);
    }

    // Read from the store, not from GameData, so it shows what was really saved. Without a record
    // it gives the flags of a default PlayerInfo.
    Guidance SavedFlags() { return save.store().Get(GameData::PlayerString, PlayerInfo{}).guidance; }

    std::size_t EventsWith(const std::string& value) const {
        return static_cast<std::size_t>(std::count_if(host.calls.begin(), host.calls.end(), [&](const auto& c) {
            // The size is tested before the second argument is read, as calls may carry fewer.
            return c.method == "UMOnEvent" && c.args.size() == 2 && c.args[1] == value;
        }));
    }

    UIManager* ui = nullptr;
    MonsterManager* waves = nullptr;
};

}  // namespace zp::testing
