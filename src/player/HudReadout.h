#pragma once

#include <array>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace zp {

class Button;
class BulletsCountUI;
class Image;
class Player;
class PlayerBuff;
class Text;

// What the battle screen shows of the fight beyond the pieces that drive
// themselves: the level being played, the held weapon's ammunition and
// energy, which slot buttons hold a weapon, each boost's price (free or a
// video) and its time left, and, when the player loses hit points, a red
// flash along the screen edge and a brief shake of the picture. It only
// reads the game; texts are rewritten only when what they show changes.
class HudReadout : public Component {
public:
    static constexpr Ticks kTicks = Ticks::Update;
    static constexpr float kFlashTime = 0.5f;   // s
    static constexpr float kShakeTime = 0.3f;   // s
    static constexpr float kShakeSize = 0.08f;  // world units

    struct Boost {
        Ref<Button> button;
        Ref<Text> price;     // "FREE" or "VIDEO" under the button
        Ref<Text> timeLeft;  // whole seconds left while this boost runs
        const PlayerBuff* buff = nullptr;
        const bool* firstUseSpent = nullptr;  // the saved flag of this boost
        int shownSeconds = -1;
        int shownPrice = -1;
    };

    Ref<Player> player;
    Ref<Text> levelText;
    Ref<GameObject> winDialog;  // while it shows, the level shown stays the one just passed
    Ref<BulletsCountUI> bullets;
    Ref<Image> energyBar;  // fill: the held weapon's energy
    std::array<Ref<Button>, 3> slotButtons;  // rifle, handgun, shotgun
    std::array<Boost, 3> boosts;
    Ref<Image> hurtFlash;  // the red screen edge

    // Seconds of the hurt flash left, for tests and the state report.
    float flashLeft() const { return flashLeft_; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void ShowLevel();
    void ShowWeapon();
    void ShowBoosts();
    void WatchHurts();

    int shownLevel_ = -1;
    int shownCount_ = -1, shownTotal_ = -1;
    int lastHp_ = 0;
    float flashLeft_ = 0;
    float shakeLeft_ = 0;
};

}  // namespace zp
