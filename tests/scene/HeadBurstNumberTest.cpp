// The head-burst number of a head-shot kill (the coins it earns, "X10") and
// the damage number that rises from the head at the same moment never cover
// each other, wherever on the road the zombie's head is.

#include <algorithm>
#include <cmath>
#include <sstream>

#include <gtest/gtest.h>

#include "data/GameData.h"
#include "data/PlayerInfo.h"
#include "flow/UIManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/render/Camera.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScreenProjection.h"
#include "presentation/TextManager.h"
#include "support/GameFixture.h"
#include "zombies/ExplodeHead.h"

namespace zp {
namespace {

// True when the rectangles share some area. The comparisons are strict, so touching edges do not
// count: spans 0 to 10 and 10 to 20 fail on 10 < 10.
bool Overlap(const Rect& a, const Rect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

// Text for the failure message, as "(x, y) width x height".
std::string Describe(const Rect& r) {
    std::ostringstream out;
    out << "(" << r.x << ", " << r.y << ") " << r.width << " x " << r.height;
    return out.str();
}

class HeadBurstNumber : public testing::GameFixture {};

// Shows both numbers for one head at a time and compares their rectangles on every frame in which
// both are visible. The first overlap ends the test and reports the head and the frame.
TEST_F(HeadBurstNumber, StandsClearOfTheDamageNumberRisingFromAnyHeadOnTheRoad) {
    PlayerInfo info(101, 0, 6, 1001, 1014, 1007, false, false, true, 0);
    info.guidance.startGame = info.guidance.pistol = info.guidance.shotgun = true;
    info.guidance.releaseSkill = info.guidance.upWeapon = true;
    // Saved before Start so that the game starts from this player.
    save.store().Set(GameData::PlayerString, info);
    Random::Seed(7);
    Start();
    scene->Find("Canvas/UIManager/StartPanel/WeaponSelect/UIButtons/startGame")->GetComponent<Button>()->Press();
    Frames(10);
    const Camera* camera = Camera::Main();
    ASSERT_NE(camera, nullptr);
    const ScreenProjection view = ScreenProjection::Of(*camera);
    GameObject* burst = ExplodeHead::Instance->gameObject();
    const auto* burstRect = burst->GetComponent<RectTransform>();
    GameObject* numbers = UIManager::Instance->numberContent.Get();
    ASSERT_NE(burstRect, nullptr);
    ASSERT_NE(numbers, nullptr);

    // Heads of the half-size clones, of the common zombies and of the big
    // ones, across the road from the post to the spawn areas.
    int heads = 0;
    // The grid has 3 x 5 x 5 = 75 head positions, before those off the screen are dropped.
    for (float height : {0.9f, 1.75f, 2.4f}) {
        for (float x : {-9.0f, -4.5f, 0.0f, 4.5f, 9.0f}) {
            for (float z : {3.2f, 8.0f, 14.0f, 22.0f, 33.0f}) {
                const Vector3 head = view.WorldToScreenPoint({x, height, z});
                // A head behind the camera or outside the 1920 x 1080 screen is skipped, as its
                // numbers would not be seen at the head.
                if (head.z <= 0 || head.x < 0 || head.x > 1920 || head.y < 0 || head.y > 1080) continue;
                ++heads;
                // Both numbers start with no frame between them, as in a head-shot kill.
                TextManager::Instance->ShowText("64", head, true);
                ExplodeHead::Instance->PlayAnimation(10);
                float shown = 0;
                for (int frame = 0; frame < 60; ++frame) {
                    Frames(1);
                    // Near zero scale the burst number is invisible, so its rectangle is not
                    // compared.
                    if (burst->localScale().x <= 0.01f) continue;
                    shown = std::max(shown, burst->localScale().x);
                    const Rect number = burstRect->WorldRect();
                    for (std::size_t i = 0; i < numbers->childCount(); ++i) {
                        GameObject* child = numbers->GetChild(i);
                        const auto* rect = child->GetComponent<RectTransform>();
                        // Children that are inactive or scaled to almost nothing are not on show
                        // either.
                        if (!child->activeSelf() || !rect || child->localScale().x <= 0.01f) continue;
                        ASSERT_FALSE(Overlap(rect->WorldRect(), number))
                            << "head at (" << x << ", " << height << ", " << z << "), on the screen at (" << head.x
                            << ", " << head.y << "), frame " << frame << ": damage number "
                            << Describe(rect->WorldRect()) << " over the head-burst number " << Describe(number);
                    }
                }
                // Without this the test would pass if the burst number never appeared, since each
                // frame would be skipped.
                EXPECT_GT(shown, 0.9f) << "the head-burst number did not show";
                Frames(60);  // every number gone before the next
            }
        }
    }
    // Guards against a camera change that pushes most heads off the screen and leaves little
    // tested; at least 31 of the 75 must count.
    EXPECT_GT(heads, 30);
}

}  // namespace
}  // namespace zp
