/*
 * Steps the interface and pickup animations through time and compares positions, scales, alpha and
 * pool state with values worked out from their speeds and durations. The fixture registers a
 * template for each pooled kind; a test takes a copy, starts it where a start call is needed, runs
 * the scene and checks that the copy is back in the pool when its time is up. Looping animations
 * are put on plain objects instead. Checks sit a step or more to either side of a deadline, so
 * they do not hang on float rounding. The number-shortening rule is tested apart, without a scene.
 */
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "flow/UIManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/ObjectPool.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScreenProjection.h"
#include "platform/ui/Text.h"
#include "presentation/AttackText.h"
#include "presentation/ColorAnimation.h"
#include "presentation/DelayedDestroy.h"
#include "presentation/ImageMoveAnimation.h"
#include "presentation/ImageMoveYAnimation.h"
#include "presentation/ImageScaleAnimation.h"
#include "presentation/MoveAnimation.h"
#include "presentation/ParabolicAnimation.h"
#include "presentation/TextAnimation.h"
#include "support/FreshRun.h"
#include "waves/ObjectPoolManager.h"

namespace zp {
namespace {

constexpr float kStep = 0.02f;  // one frame and one physics step

TEST(AttackTextRule, CountsCharactersToShortenThousandsAndMillions) {
    // Length decides, not value: 5 to 8 characters lose their last three digits and gain K, 9 or
    // more lose six and gain M. The sign and leading zeros count, so "-1234" becomes "-1K" and
    // "00001" becomes "0K". The remainder is cut, not rounded: 99999999 gives 99999K. Text that is
    // not a number stays as it is, and so does the 20-digit value, which is too large for 64 bits.
    const std::pair<const char*, const char*> cases[] = {
        {"0", "0"},          {"9999", "9999"},           {"12345", "12K"},       {"99999999", "99999K"},
        {"123456789", "123M"}, {"-1234", "-1K"},         {"00001", "0K"},        {"1000000000000", "1000000M"},
        {"", ""},            {"12a45", "12a45"},         {"speed", "speed"},     {"99999999999999999999", "99999999999999999999"}};
    for (const auto& [given, shown] : cases) {
        AttackText label;
        label.SetText(given);
        EXPECT_EQ(label.GetText(), shown) << given;
    }
}

// A canvas, a camera, the hub with the prop panel's anchor and the pool
// "Zombie" with one template of each animated kind.
class UiAnimations : public ::testing::Test {
protected:
    void SetUp() override {
        // A fixed seed makes the random sideways hop of the floating numbers the same on every
        // run.
        Random::Seed(4);
        scene.Build([&] {
            GameObject* eye = scene.CreateObject("Main Camera");
            eye->AddComponent<Camera>();
            GameObject* canvas = scene.CreateObject("Canvas");
            canvas->AddComponent<Canvas>();
            canvas->AddComponent<RectTransform>()->Stretch();
            ui = scene.CreateObject("UIManager", canvas)->AddComponent<UIManager>();
            GameObject* anchor = scene.CreateObject("propTooltiptransform", canvas);
            auto* rect = anchor->AddComponent<RectTransform>();
            // Both anchors in the canvas's zero corner make anchoredPosition an offset from that
            // corner. The flight test projects the same point, {1600, 120}, so the two have to be
            // changed together.
            rect->anchorMin = rect->anchorMax = {0, 0};
            rect->anchoredPosition = {1600, 120};
            ui->propTooltiptransform = anchor;

            GameObject* poolObject = scene.CreateObject("ObjectPoolManager");
            pool = poolObject->AddComponent<ObjectPool>(ObjectPoolManager::kPoolName);
            pools = poolObject->AddComponent<ObjectPoolManager>();
            // A template is a name and a function that builds one copy under the given parent and
            // returns its root. Fields set inside it are in place before a test can take the copy.
            pool->AddTemplate(Template{"Number", [](Scene& s, GameObject* parent) {
                                           GameObject* root = s.CreateObject("Number", parent);
                                           root->AddComponent<RectTransform>();
                                           auto* animation = root->AddComponent<TextAnimation>();
                                           animation->text = root->AddComponent<Text>();
                                           animation->normal = "normal";
                                           animation->headshot = "headshot";
                                           return root;
                                       }});
            pool->AddTemplate(Template{"Rise", [](Scene& s, GameObject* parent) {
                                           GameObject* root = s.CreateObject("Rise", parent);
                                           root->AddComponent<ImageMoveYAnimation>();
                                           return root;
                                       }});
            pool->AddTemplate(Template{"Flight", [](Scene& s, GameObject* parent) {
                                           GameObject* root = s.CreateObject("Flight", parent);
                                           root->AddComponent<MoveAnimation>();
                                           return root;
                                       }});
            pool->AddTemplate(Template{"Short", [](Scene& s, GameObject* parent) {
                                           GameObject* root = s.CreateObject("Short", parent);
                                           root->AddComponent<DelayedDestroy>()->delayedTime = 0.5f;
                                           return root;
                                       }});
            // Captures the fixture, so throwHeight is read when a copy is built and not when the
            // template is registered.
            pool->AddTemplate(Template{"Throw", [this](Scene& s, GameObject* parent) {
                                           GameObject* root = s.CreateObject("Throw", parent);
                                           auto* arc = root->AddComponent<ParabolicAnimation>();
                                           arc->yAnimationCurve = throwHeight;
                                           // Runs from 0 to 1 over the same 2 units as the height
                                           // curve, so the throw is half way along at curve time
                                           // 1, just when the height peaks.
                                           arc->xAnimationCurve = AnimationCurve::Linear(0, 0, 2, 1);
                                           arc->endPoint = {6, 0, -4};
                                           arc->maxHight = 3;
                                           return root;
                                       }});
        });
        scene.Tick(kStep);
    }

    void Run(float seconds) {
        // Rounding keeps the step count right when the division lands just below an integer.
        const int steps = static_cast<int>(std::lround(seconds / kStep));
        for (int i = 0; i < steps; ++i) scene.Tick(kStep);
    }

    // Returns a bare object for the looping animations. The tests add the components in a second
    // Build, which lets them set speed and frequency before any tick.
    GameObject* Plain(const std::string& name) {
        GameObject* object = nullptr;
        scene.Build([&] { object = scene.CreateObject(name); });
        return object;
    }

    testing::FreshRun run;
    Scene scene;
    UIManager* ui = nullptr;
    ObjectPool* pool = nullptr;
    ObjectPoolManager* pools = nullptr;
    // Up and down over 2 units of curve time (1 s), exactly 0 from there on.
    AnimationCurve throwHeight{{0, 0.001f, 0, 0}, {1, 1, 0, 0}, {2, 0, 0, 0}};
};

TEST_F(UiAnimations, ColorAnimationFadesInByTheStepLengthAndSnapsBack) {
    GameObject* object = Plain("Blink");
    Image* image = nullptr;
    ColorAnimation* blink = nullptr;
    scene.Build([&] {
        image = object->AddComponent<Image>();
        image->color = Color{0.2f, 0.4f, 0.6f, 1.0f};
        blink = object->AddComponent<ColorAnimation>();
        blink->text = image;
        blink->speed = 12.5f;  // a quarter of alpha a frame
    });
    // The fade starts from transparent as soon as the build is over, before any tick, although the
    // image was given an alpha of 1.
    EXPECT_FLOAT_EQ(image->color.a, 0.0f);
    std::vector<float> alphas;
    for (int i = 0; i < 5; ++i) {
        scene.Tick(1.0f / 30.0f);  // the frame's length does not matter
        alphas.push_back(image->color.a);
    }
    // Each frame adds 12.5 * 0.02 = 0.25. The fourth would reach 1 and starts over at 0 instead,
    // so full alpha is not seen between frames. Going by the real frame length of 1/30 s would add
    // about 0.42.
    const std::vector<float> expected{0.25f, 0.5f, 0.75f, 0.0f, 0.25f};
    for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_NEAR(alphas[i], expected[i], 1e-5f) << i;
    EXPECT_FLOAT_EQ(image->color.r, 0.2f);
    EXPECT_FLOAT_EQ(image->color.b, 0.6f);
}

TEST_F(UiAnimations, BobbingAndBreathingGoDownThenUpEachForTheirFrequency) {
    GameObject* bob = Plain("Bob");
    GameObject* breathe = Plain("Breathe");
    scene.Build([&] {
        auto* move = bob->AddComponent<ImageMoveAnimation>();
        move->frequency = 0.5f;
        move->speed = 4.0f;
        auto* scale = breathe->AddComponent<ImageScaleAnimation>();
        scale->frequency = 0.5f;
        scale->speed = 1.0f;
    });
    const float y0 = bob->localPosition().y;
    const float s0 = breathe->localScale().x;
    // Stops one step short of the turn at 0.5 s, so all 24 steps go down: 24 * 0.02 * 4 = 1.92 for
    // the bob and 0.48 for the scale.
    Run(0.48f);  // 24 steps down
    EXPECT_NEAR(bob->localPosition().y, y0 - 24 * kStep * 4.0f, 1e-3f);
    EXPECT_NEAR(breathe->localScale().x, s0 - 24 * kStep, 1e-3f);
    Run(0.52f);  // and back up as far
    // 50 steps have passed, about 25 each way. The tolerance of two steps leaves room for the step
    // on which the direction turns.
    EXPECT_NEAR(bob->localPosition().y, y0, 2 * kStep * 4.0f);
    EXPECT_NEAR(breathe->localScale().y, s0, 2 * kStep);
}

TEST_F(UiAnimations, BobbingWithFrequencyZeroFlipsEveryStepAndStaysInPlace) {
    GameObject* bob = Plain("Bob");
    scene.Build([&] {
        auto* move = bob->AddComponent<ImageMoveAnimation>();
        move->frequency = 0.0f;
        move->speed = 5.0f;
    });
    const float y0 = bob->localPosition().y;
    for (int i = 0; i < 50; ++i) {
        scene.Tick(kStep);
        // The direction changes at every step, so the object stays within one step, 0.02 * 5 =
        // 0.1, of its start. Any drift would build up over the 50 steps and break this bound.
        EXPECT_LE(std::fabs(bob->localPosition().y - y0), kStep * 5.0f + 1e-5f) << i;
    }
}

TEST_F(UiAnimations, TheRiseGoesUpAndBackToThePoolAFifthOfASecondLater) {
    GameObject* hint = pools->Take("Rise");
    // Placed before the animation starts, since the rise is measured from the current position:
    // 449 + 350 = 799.
    hint->localPosition({0, 449, 0});
    hint->GetComponent<ImageMoveYAnimation>()->ShowAnimation(350, 0.4f);
    // One step past the 0.4 s rise, and still well before the return at about 0.6 s, so the copy
    // has arrived but is still in use.
    Run(0.42f);
    EXPECT_NEAR(hint->localPosition().y, 799.0f, 1e-3f);
    EXPECT_TRUE(pool->IsSpawned(hint));
    Run(0.24f);
    EXPECT_FALSE(pool->IsSpawned(hint));
}

TEST_F(UiAnimations, APickedUpPropRisesFliesToThePanelRunsItsActionAndGoesBack) {
    GameObject* prop = pools->Take("Flight");
    prop->position({2, 0, 20});
    int actions = 0;
    // The action is passed in with the target and must wait for the end of the flight, so the
    // counter is checked both before and after arrival.
    prop->GetComponent<MoveAnimation>()->StartMove(ui->propTooltiptransform.Get(), [&] { ++actions; });
    Run(1.0f);
    EXPECT_NEAR(prop->position().y, 13.0f, 0.4f) << "up 13, the flight just begun";
    EXPECT_EQ(actions, 0);
    Run(1.22f);
    EXPECT_EQ(actions, 1);
    EXPECT_FALSE(pool->IsSpawned(prop));
    EXPECT_TRUE(Log::Contains(LogLevel::Debug, "EndMove"));
    // The panel is a screen position while the prop moves in the world, so the expected end point
    // is found by casting a ray through that pixel and going 20 units along it.
    const Vector3 panel =
        ScreenProjection::Of(*Camera::Main()).ScreenPointToRay({1600, 120}).GetPoint(20.0f);
    // Reads the position after the copy went back, which works because the return leaves the
    // object alive and where it was.
    EXPECT_NEAR(Vector3::Distance(prop->position(), panel), 0.0f, 1e-3f);
}

TEST_F(UiAnimations, AThrowFollowsItsCurvesAndLandsWhenTheHeightCurveReadsZero) {
    int landings = 0;
    GameObject* thrown = pools->Take("Throw");
    auto* arc = thrown->GetComponent<ParabolicAnimation>();
    // The connection is kept in a local so that it lasts until the landing has been counted.
    Connection landed = arc->endAnimator.Connect([&] { ++landings; });
    const Vector3 start = thrown->localPosition();
    Run(0.5f);  // curve time 1: the top of the arc, half way along
    // Half of endPoint {6, 0, -4} is 3 along x and -2 along z, and the height curve's peak of 1
    // times maxHight gives 3. All three are offsets from where the throw began.
    EXPECT_NEAR(thrown->localPosition().x, start.x + 3.0f, 0.05f);
    EXPECT_NEAR(thrown->localPosition().y, start.y + 3.0f, 0.05f);
    EXPECT_NEAR(thrown->localPosition().z, start.z - 2.0f, 0.05f);
    EXPECT_EQ(landings, 0);
    // 1.02 s in total takes the curve just past time 2, where the height reads 0. That reading
    // ends the throw, raises the event once and returns the copy.
    Run(0.52f);
    EXPECT_EQ(landings, 1);
    EXPECT_FALSE(pool->IsSpawned(thrown));

    // A height curve that starts at 0 lands in its first frame.
    throwHeight = AnimationCurve::Constant(0, 2, 0);
    pool->AddTemplate(Template{"Flat", [this](Scene& s, GameObject* parent) {
                                   GameObject* root = s.CreateObject("Flat", parent);
                                   root->AddComponent<ParabolicAnimation>()->yAnimationCurve = throwHeight;
                                   return root;
                               }});
    GameObject* flat = pools->Take("Flat");
    // Connected between the take and the first tick; the landing comes in that tick, so a later
    // connection would miss it.
    int flatLandings = 0;
    Connection flatLanded = flat->GetComponent<ParabolicAnimation>()->endAnimator.Connect([&] { ++flatLandings; });
    scene.Tick(kStep);
    EXPECT_EQ(flatLandings, 1);
    EXPECT_FALSE(pool->IsSpawned(flat));
}

TEST_F(UiAnimations, TwoFloatingNumbersHopAndShrinkEachOnItsOwn) {
    GameObject* a = pools->Take("Number");
    a->localPosition({0, 0, 0});
    a->GetComponent<TextAnimation>()->Show("12", false);
    // The second number starts 0.3 s after the first, so the two are in different phases at every
    // check below. State shared between copies would show up as equal scales or a common end.
    Run(0.3f);
    GameObject* b = pools->Take("Number");
    // The first copy is still in use, so the pool has to hand out another one.
    ASSERT_NE(a, b);
    b->localPosition({0, 0, 0});
    b->GetComponent<TextAnimation>()->Show("40", true);
    EXPECT_EQ(a->GetComponent<Text>()->font, "normal");
    EXPECT_EQ(b->GetComponent<Text>()->font, "headshot");
    EXPECT_EQ(b->GetComponent<Text>()->text, "40");
    EXPECT_FLOAT_EQ(b->localScale().x, 0.0f);
    Run(0.2f);
    // At this point the second number is 0.2 s old and at its full size of 2, while the first is
    // 0.5 s old and past its peak.
    EXPECT_NEAR(b->localScale().x, 2.0f, 0.05f) << "popped up in 0.2 s";
    EXPECT_LT(a->localScale().x, 2.0f) << "the first is shrinking already";
    // Ages are now 1.02 s and 0.72 s, so just the first has passed its one-second life.
    Run(0.52f);  // the first is done after 1 s
    EXPECT_FALSE(pool->IsSpawned(a));
    EXPECT_TRUE(pool->IsSpawned(b));
    // Its hop: 100 up and 20 to 29 to one side.
    EXPECT_NEAR(a->localPosition().y, 100.0f, 1e-3f);
    // The hop may go left or right, so its size is checked without the sign.
    const float side = std::fabs(a->localPosition().x);
    EXPECT_GE(side, 20.0f);
    EXPECT_LT(side, 30.0f);
    Run(0.32f);
    EXPECT_FALSE(pool->IsSpawned(b));
    // The shrink ends at 0.2 and not at 0. The scale can still be read because the returned copy
    // keeps it.
    EXPECT_NEAR(b->localScale().x, 0.2f, 1e-3f);
}

TEST_F(UiAnimations, DelayedDestroyReturnsTheCopyAfterItsDelayEveryTime) {
    // Repeated takes show that the delay starts anew for each use. A timer running on from an
    // earlier use would send the copy back before the check at 0.46 s.
    for (int use = 0; use < 3; ++use) {
        SCOPED_TRACE(use);
        GameObject* effect = pools->Take("Short");
        Run(0.46f);
        EXPECT_TRUE(pool->IsSpawned(effect));
        // Brings the total to 0.54 s, two steps past the 0.5 s delay, just as the first check was
        // two steps before it.
        Run(0.08f);
        EXPECT_FALSE(pool->IsSpawned(effect));
    }
}

}  // namespace
}  // namespace zp
