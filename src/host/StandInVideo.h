#pragma once

// The development host's rewarded video. With no phone to show a real one,
// a full-screen overlay counts a few real seconds down and then grants the
// reward; its close button gives the video up, with no reward, as a player
// who closes a video early. The window plays against it and a browser build
// can use the same overlay; headless runs answer from their script instead.

#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/core/SceneSingleton.h"

namespace zp {

class Button;
class GameObject;
class Text;

class StandInVideo : public SceneSingleton<StandInVideo> {
public:
    static constexpr float kSeconds = 5.0f;

    Ref<GameObject> overlay;   // covers the screen while the video plays
    Ref<Text> countdown;       // the whole seconds left
    Ref<Button> closeButton;   // gives the video up

    // Starts the stand-in in the scene, if there is one that can play;
    // false when there is none (the caller grants the reward at once).
    static bool Play();

    bool Playing() const { return playing_; }
    float SecondsLeft() const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Begin();
    // Puts the overlay away and answers the bridge: complete or close.
    void Finish(bool rewarded);
    void ShowSecondsLeft();
    Routine Countdown();

    bool playing_ = false;
    double endsAt_ = 0;  // real time
};

}  // namespace zp
