#include "host/StandInVideo.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "host/AndroidControl.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace zp {

bool StandInVideo::Play() {
    StandInVideo* video = Instance.get();
    if (!video || !video->IsActiveAndEnabled() || !video->overlay) return false;
    video->Begin();
    return true;
}

float StandInVideo::SecondsLeft() const {
    if (!playing_) return 0.0f;
    return static_cast<float>(std::max(0.0, endsAt_ - scene().time().unscaledTime));
}

void StandInVideo::OnEnable() {
    if (closeButton) WhileEnabled(closeButton->onClick.Connect([this] {
        if (playing_) Finish(false);
    }));
}

void StandInVideo::OnDisable() {
    // The scene goes away under the video: nothing is left to answer.
    playing_ = false;
    if (overlay) overlay->SetActive(false);
}

void StandInVideo::Begin() {
    // A second request while one plays starts it over: the bridge holds the
    // callbacks of the newest request only.
    endsAt_ = scene().time().unscaledTime + kSeconds;
    if (overlay) overlay->SetActive(true);
    ShowSecondsLeft();
    if (!playing_) {
        playing_ = true;
        StartCoroutine(Countdown());
    }
}

void StandInVideo::Finish(bool rewarded) {
    playing_ = false;
    if (overlay) overlay->SetActive(false);
    if (rewarded) {
        AndroidControl::Instance().CompleteCallback();
    } else {
        AndroidControl::Instance().CloseCallback();
    }
}

void StandInVideo::ShowSecondsLeft() {
    if (countdown) countdown->text = std::to_string(static_cast<int>(std::ceil(SecondsLeft())));
}

Routine StandInVideo::Countdown() {
    // Real time: the dialogs that offer videos hold the game's time at 0.
    while (playing_ && SecondsLeft() > 0.0f) {
        ShowSecondsLeft();
        co_await NextFrame();
    }
    if (playing_) Finish(true);
}

}  // namespace zp
