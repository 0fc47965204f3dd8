/*
 * Builds the full-screen cover that stands in for a rewarded video and returns its component,
 * already wired to the countdown label, the close button and the overlay. All the visible parts
 * hang under that one overlay, so a single switch shows or hides them together.
 */
#include "scene/StandInVideoBuilder.h"

#include "host/StandInVideo.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "scene/Captions.h"
#include "scene/UiKit.h"

namespace zp {

StandInVideo* BuildStandInVideo(GameObject* canvas) {
    auto* video = ui::Group(canvas, "StandInVideo")->AddComponent<StandInVideo>();
    // Opaque and catching every press: nothing behind it can be played.
    Image* screen = ui::Picture(video->gameObject(), "overlay", {960, 540}, {1920, 1080}, "dim",
                                Color{0.03f, 0.04f, 0.06f, 1.0f});
    screen->raycastTarget = true;
    GameObject* overlay = screen->gameObject();
    ui::Picture(overlay, "mark", {960, 760}, {150, 150}, "video", ui::kViolet)->raycastTarget = false;
    Translate(ui::Label(overlay, "title", {960, 620}, {1400, 80}, "REWARDED VIDEO", 60, ui::kAccent), "奖励视频");
    Translate(ui::Label(overlay, "hint", {960, 530}, {1500, 60}, "A stand-in: the reward comes when the count ends",
                        38, Color{0.8f, 0.84f, 0.9f, 1}),
              "模拟视频：倒计时结束即可获得奖励");
    video->countdown = ui::Label(overlay, "countdown", {960, 370}, {400, 200}, "5", 180);
    // Positions are centres on a 1920 by 1080 layout: 260 wide at x = 1760, the button ends 30
    // short of the right edge.
    video->closeButton = ui::MakeButton(overlay, "closeButton", {1760, 990}, {260, 100}, "CLOSE", ui::kGrey);
    TranslateButton(video->closeButton.Get(), "关闭");
    Translate(ui::Label(overlay, "closeHint", {1760, 905}, {320, 40}, "no reward", 28, Color{0.75f, 0.78f, 0.84f, 1}),
              "没有奖励");
    video->overlay = overlay;
    // Only the overlay is switched off; the object holding the component stays as it was.
    overlay->SetActive(false);
    return video;
}

}  // namespace zp
