/*
 * Checks the easing curves and the tweens and sequences built on them, against values worked out
 * by hand. The curve tests call EaseValue directly. The others use one fixture: a Tweens call
 * registers a tween with the scene's manager, ticks of a chosen length advance it through its
 * setter, and the test then compares the value, the callbacks run so far and the state of the
 * handle. A sequence takes over the tweens put into it and drives them on its own timeline. The
 * last two tests count heap allocations around manager updates instead of looking at values alone.
 */
#include "platform/core/Tween.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Ease.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

// Defined in RoutineTest.cpp (it replaces operator new for the test binary).
std::size_t ZpTestAllocationCount();

namespace zp {
namespace {

// Allowed difference for values in mid-flight, where float steps add up. End values are mostly
// compared exactly instead, because a finished tween has to land on its target and not merely near
// it.
constexpr float kTolerance = 1e-4f;

// Ease curves

TEST(EaseTest, EveryCurveStartsAtZeroAndEndsAtOne) {
    for (Ease ease : kAllEases) {
        SCOPED_TRACE(EaseName(ease));
        // Exact on purpose. The plain exponential formula gives 2^-10, about 0.001, at t = 0, so a
        // curve of that kind must treat its ends apart or a tween would start with a small jump.
        EXPECT_EQ(EaseValue(ease, 0.0f), 0.0f);
        EXPECT_EQ(EaseValue(ease, 1.0f), 1.0f);
        EXPECT_EQ(EaseValue(ease, -0.5f), 0.0f);  // clamped
        EXPECT_EQ(EaseValue(ease, 1.5f), 1.0f);
    }
    // Ties the list to the enum: with values counted from 0 and InOutBounce last, its number plus
    // one is the count of curves. An ease added to the enum has to go into kAllEases too, or the
    // loops over that list miss it.
    EXPECT_EQ(std::size(kAllEases), static_cast<std::size_t>(Ease::InOutBounce) + 1);
}

TEST(EaseTest, KnownValues) {
    struct Case {
        Ease ease;
        float t;
        float expected;
    };
    // The expected numbers follow from the usual formulas. InBack at 0.5 is 2.70158 * 0.125 -
    // 1.70158 * 0.25 = -0.0876975; InExpo is 2^(10 * 0.5 - 10) = 0.03125; OutElastic at 0.1 is
    // 2^-1 * sin(30 degrees) + 1 = 1.25.
    const Case cases[] = {
        {Ease::Linear, 0.3f, 0.3f},
        {Ease::InQuad, 0.5f, 0.25f},
        {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::InCubic, 0.5f, 0.125f},
        {Ease::OutCubic, 0.5f, 0.875f},
        {Ease::InQuart, 0.5f, 0.0625f},
        {Ease::InQuint, 0.5f, 0.03125f},
        {Ease::InSine, 0.5f, 1.0f - std::cos(kPi / 4.0f)},
        {Ease::OutSine, 0.5f, std::sin(kPi / 4.0f)},
        {Ease::InExpo, 0.5f, 0.03125f},
        {Ease::OutExpo, 0.5f, 0.96875f},
        {Ease::InCirc, 0.5f, 1.0f - std::sqrt(0.75f)},
        {Ease::OutBounce, 1.0f, 1.0f},
        {Ease::OutBounce, 0.5f, 0.765625f},
        {Ease::InBounce, 0.5f, 0.234375f},
        {Ease::InBack, 0.5f, -0.0876975f},
        {Ease::OutBack, 0.5f, 1.0876975f},
        {Ease::OutElastic, 0.1f, 1.25f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(fmt::format("{}({})", EaseName(c.ease), c.t));
        EXPECT_NEAR(EaseValue(c.ease, c.t), c.expected, 1e-5f);
    }
}

// An in-out curve is made of two halves that meet at t = 0.5. If they disagreed there, a tween
// would jump halfway through.
TEST(EaseTest, InOutCurvesPassThroughTheMiddle) {
    for (Ease ease : {Ease::InOutSine, Ease::InOutQuad, Ease::InOutCubic, Ease::InOutQuart, Ease::InOutQuint,
                      Ease::InOutExpo, Ease::InOutCirc, Ease::InOutBack, Ease::InOutElastic, Ease::InOutBounce}) {
        SCOPED_TRACE(EaseName(ease));
        EXPECT_NEAR(EaseValue(ease, 0.5f), 0.5f, 1e-5f);
    }
}

// Out(t) = 1 - In(1 - t) for every family.
TEST(EaseTest, OutMirrorsIn) {
    const std::pair<Ease, Ease> pairs[] = {
        {Ease::InSine, Ease::OutSine},       {Ease::InQuad, Ease::OutQuad},   {Ease::InCubic, Ease::OutCubic},
        {Ease::InQuart, Ease::OutQuart},     {Ease::InQuint, Ease::OutQuint}, {Ease::InExpo, Ease::OutExpo},
        {Ease::InCirc, Ease::OutCirc},       {Ease::InBack, Ease::OutBack},   {Ease::InElastic, Ease::OutElastic},
        {Ease::InBounce, Ease::OutBounce},
    };
    for (auto [in, out] : pairs) {
        SCOPED_TRACE(EaseName(in));
        // Samples 0.05, 0.15 and so on up to about 0.95, so the clamped ends are left out. Both t
        // and 1 - t carry rounding errors, and steep curves enlarge them, hence the wider
        // tolerance than for the known values.
        for (float t = 0.05f; t < 1.0f; t += 0.1f) EXPECT_NEAR(EaseValue(out, t), 1.0f - EaseValue(in, 1.0f - t), 1e-4f);
    }
}

TEST(EaseTest, BackAndElasticLeaveTheRange) {
    // The starting values lie inside the normal 0 to 1 range, so a threshold below can be passed
    // only by a sampled curve value.
    float lowestInBack = 1.0f;
    float highestOutBack = 0.0f;
    float highestOutElastic = 0.0f;
    for (float t = 0.0f; t <= 1.0f; t += 0.01f) {
        lowestInBack = std::min(lowestInBack, EaseValue(Ease::InBack, t));
        highestOutBack = std::max(highestOutBack, EaseValue(Ease::OutBack, t));
        highestOutElastic = std::max(highestOutElastic, EaseValue(Ease::OutElastic, t));
    }
    EXPECT_LT(lowestInBack, -0.09f);  // about -0.1: the 10 % overshoot
    EXPECT_GT(highestOutBack, 1.09f);
    EXPECT_GT(highestOutElastic, 1.2f);
}

// Tweens

class TweenTest : public ::testing::Test {
protected:
    // Declared first because the next two members are initialised from it. Moving it below them
    // would use the scene before it is constructed.
    Scene scene;
    GameObject* object = scene.CreateObject("Mover");
    TweenManager& tweens = scene.tweens();
    float value = 0.0f;

    // Starts a tween of the fixture's value with no target object. From 0 the value is simply to *
    // elapsed / duration, so expectations can be read off the clock: to 10 in 1 s gives 4 after
    // 0.4 s.
    Tween LinearValue(float to, float duration) {
        return Tweens::To([this] { return value; }, [this](float v) { value = v; }, to, duration)
            .SetEase(Ease::Linear);
    }
    // Ticks of `step` real seconds covering `seconds`.
    void Run(float seconds, float step = 0.1f) {
        // Rounded, not truncated: a quotient such as 0.3 / 0.1 can come out just under the whole
        // number in float, and a cut-off would lose a tick. Pass spans that are multiples of the
        // step, since a remainder is rounded away.
        const long ticks = std::lround(seconds / step);
        for (long i = 0; i < ticks; ++i) scene.Tick(step);
    }
};

TEST_F(TweenTest, TimeScaleTable) {
    struct Case {
        float scale;
        bool independent;
        float afterOneSecond;  // value of a 1-s linear 0 -> 10 tween after 1 s of real time
    };
    const Case cases[] = {
        {1.0f, false, 10.0f}, {0.5f, false, 5.0f}, {0.0f, false, 0.0f},
        {1.0f, true, 10.0f},  {0.5f, true, 10.0f}, {0.0f, true, 10.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(fmt::format("scale {} independent {}", c.scale, c.independent));
        // A scene of its own for each row, so no clock or tween carries over. The tween names no
        // scene, yet it is driven by local.Tick: new tweens go to the scene just constructed,
        // although the fixture's scene still exists.
        Scene local;
        local.time().timeScale = c.scale;
        float v = 0.0f;
        Tween tween = Tweens::To([&] { return v; }, [&](float x) { v = x; }, 10.0f, 1.0f)
                          .SetEase(Ease::Linear)
                          .SetUpdate(c.independent);
        for (int i = 0; i < 10; ++i) local.Tick(0.1f);
        EXPECT_NEAR(v, c.afterOneSecond, kTolerance);
        // Ten ticks make 1 s of real time. At scale 0.5 a dependent tween has seen only 0.5 s,
        // stands at 5 and is unfinished; an independent one reaches 10 at any of these scales.
        EXPECT_EQ(tween.IsComplete(), c.afterOneSecond == 10.0f);
    }
}

TEST_F(TweenTest, DefaultEaseIsOutQuad) {
    // The returned handle is dropped, and the tween runs on: a handle refers to a tween but does
    // not keep it alive. Halfway, OutQuad gives 1 - 0.5 * 0.5 = 0.75, hence 7.5.
    Tweens::To([this] { return value; }, [this](float v) { value = v; }, 10.0f, 1.0f);
    Run(0.5f);
    EXPECT_NEAR(value, 7.5f, kTolerance);
    Run(0.5f);
    EXPECT_EQ(value, 10.0f);
}

TEST_F(TweenTest, StartValueIsReadAfterTheDelay) {
    Tween tween = LinearValue(10.0f, 1.0f).SetDelay(0.5f);
    Run(0.3f);
    EXPECT_EQ(value, 0.0f);
    value = 6.0f;  // moved by someone else before the tween starts
    // Brings the clock to exactly the 0.5 s delay. The start value is read here as 6, so halfway
    // through the tween stands at 6 + (10 - 6) * 0.5 = 8; a start read at creation would give 5.
    Run(0.2f);
    EXPECT_NEAR(value, 6.0f, kTolerance);
    Run(0.5f);
    EXPECT_NEAR(value, 8.0f, kTolerance);
    // One second has passed since creation, but the delay does not count as elapsed time.
    EXPECT_NEAR(tween.Elapsed(), 0.5f, kTolerance);
    Run(0.5f);
    EXPECT_EQ(value, 10.0f);
    EXPECT_TRUE(tween.IsComplete());
}

TEST_F(TweenTest, OnCompleteRunsOnce) {
    int completed = 0;
    int updates = 0;
    Tween tween = LinearValue(1.0f, 0.3f).OnComplete([&] { ++completed; }).OnUpdate([&] { ++updates; });
    EXPECT_TRUE(tween.IsActive());
    EXPECT_EQ(tweens.activeCount(), 1u);
    Run(1.0f);
    EXPECT_EQ(completed, 1);
    // One update for each of the three 0.1 s ticks, the finishing one included, and none for the
    // seven ticks after that.
    EXPECT_EQ(updates, 3);
    EXPECT_FALSE(tween.IsActive());
    EXPECT_TRUE(tween.IsComplete());
    EXPECT_EQ(tweens.activeCount(), 0u);
    tween.Kill(true);  // finished: nothing more
    EXPECT_EQ(completed, 1);
}

TEST_F(TweenTest, KillWithoutCompleteStopsWhereItIs) {
    int completed = 0;
    Tween tween = LinearValue(10.0f, 1.0f).OnComplete([&] { ++completed; });
    Run(0.4f);
    // The value stays where the last tick put it, 10 * 0.4 = 4. The handle then reports neither
    // active nor complete, which is how a killed tween differs from a finished one.
    tween.Kill();
    EXPECT_NEAR(value, 4.0f, kTolerance);
    Run(1.0f);
    EXPECT_NEAR(value, 4.0f, kTolerance);
    EXPECT_EQ(completed, 0);
    EXPECT_FALSE(tween.IsActive());
    EXPECT_FALSE(tween.IsComplete());
}

TEST_F(TweenTest, KillWithCompleteJumpsToTheEnd) {
    int completed = 0;
    Tween tween = LinearValue(10.0f, 1.0f).OnComplete([&] { ++completed; });
    Run(0.4f);
    // Writes the exact end value and runs OnComplete at once, without waiting for a tick. The
    // second Kill and the further ticks must not run the callback again.
    tween.Kill(true);
    EXPECT_EQ(value, 10.0f);
    EXPECT_EQ(completed, 1);
    EXPECT_TRUE(tween.IsComplete());
    tween.Kill(true);
    Run(1.0f);
    EXPECT_EQ(completed, 1);
}

TEST_F(TweenTest, KillWithCompleteBeforeItStarted) {
    value = 3.0f;
    int completed = 0;
    // Killed during its delay, so the tween has not begun moving. The end value must still be
    // written and the completion run, as if it had played through.
    LinearValue(10.0f, 1.0f).SetDelay(2.0f).OnComplete([&] { ++completed; }).Kill(true);
    EXPECT_EQ(value, 10.0f);
    EXPECT_EQ(completed, 1);
}

TEST_F(TweenTest, EmptyHandleDoesNothing) {
    Tween empty;
    EXPECT_FALSE(empty);
    // The setters return a handle even when there is no tween behind it, so a whole chain can be
    // called on an empty one. Each call must do nothing, and Duration reads 0.
    empty.SetEase(Ease::InQuad).SetDelay(1).SetLoops(2).OnComplete([] {}).Kill(true);
    empty.Pause();
    EXPECT_FALSE(empty.IsActive());
    EXPECT_EQ(empty.Duration(), 0.0f);
}

TEST_F(TweenTest, PauseAndPlay) {
    Tween tween = LinearValue(10.0f, 1.0f);
    Run(0.3f);
    // A paused tween is still active but not playing. The 0.5 s spent paused is not caught up
    // later: 0.3 s before and 0.2 s after give 5.
    tween.Pause();
    EXPECT_FALSE(tween.IsPlaying());
    EXPECT_TRUE(tween.IsActive());
    Run(0.5f);
    EXPECT_NEAR(value, 3.0f, kTolerance);
    tween.Play();
    Run(0.2f);
    EXPECT_NEAR(value, 5.0f, kTolerance);
}

TEST_F(TweenTest, RestartAndYoyoLoops) {
    float restart = 0.0f;
    float yoyo = 0.0f;
    int restartDone = 0;
    // Two loop kinds side by side. After 1.3 s the restarting one is 0.3 s into its second loop,
    // at 3, and the yoyo has come back 0.3 s from 10, to 7. After 2 s the yoyo ends at its start,
    // 0; the other ends at 10 after 3 s without wrapping to 0, and its OnComplete runs once, not
    // per loop.
    Tween a = Tweens::To([&] { return restart; }, [&](float v) { restart = v; }, 10.0f, 1.0f)
                  .SetEase(Ease::Linear)
                  .SetLoops(3)
                  .OnComplete([&] { ++restartDone; });
    Tween b = Tweens::To([&] { return yoyo; }, [&](float v) { yoyo = v; }, 10.0f, 1.0f)
                  .SetEase(Ease::Linear)
                  .SetLoops(2, LoopType::Yoyo);
    EXPECT_NEAR(a.Duration(), 3.0f, kTolerance);
    // Passing false leaves the loops out and gives the length of a single pass.
    EXPECT_NEAR(a.Duration(false), 1.0f, kTolerance);
    Run(1.3f);
    EXPECT_NEAR(restart, 3.0f, kTolerance);
    EXPECT_NEAR(yoyo, 7.0f, kTolerance);  // on the way back
    Run(0.7f);
    EXPECT_NEAR(yoyo, 0.0f, kTolerance);
    EXPECT_TRUE(b.IsComplete());
    Run(1.0f);
    EXPECT_EQ(restart, 10.0f);
    EXPECT_EQ(restartDone, 1);
}

TEST_F(TweenTest, EndlessLoopsRunUntilKilled) {
    Tween tween = LinearValue(10.0f, 1.0f).SetLoops(-1);
    EXPECT_TRUE(std::isinf(tween.Duration()));
    // Five whole loops and half of the sixth, hence 5. The tolerance is wider because 55 float
    // steps have added up.
    Run(5.5f);
    EXPECT_NEAR(value, 5.0f, 1e-3f);
    EXPECT_TRUE(tween.IsActive());
    // An endless tween has no last loop, so completing it means jumping to the end of a pass, 10.
    tween.Kill(true);
    EXPECT_EQ(value, 10.0f);
}

TEST_F(TweenTest, CountersColoursAndVectors) {
    int coins = 0;
    Color colour = Color::Clear();
    Vector3 point;
    Vector2 anchor;
    // Two forms are covered: the first two tweens read their start through a getter, the last two
    // are given it. Halfway the counter is 50 and the alpha 0.5, point.y goes 0 to 4 and stands at
    // 2, anchor.y goes 1 to 5 and stands at 3.
    Tweens::To([&] { return coins; }, [&](int v) { coins = v; }, 100, 1.0f).SetEase(Ease::Linear);
    Tweens::To([&] { return colour; }, [&](Color c) { colour = c; }, Color::White(), 1.0f).SetEase(Ease::Linear);
    Tweens::To([&](Vector3 v) { point = v; }, Vector3{0, 0, 0}, Vector3{2, 4, 6}, 1.0f).SetEase(Ease::Linear);
    Tweens::To([&](Vector2 v) { anchor = v; }, Vector2{1, 1}, Vector2{3, 5}, 1.0f).SetEase(Ease::Linear);
    Run(0.5f);
    EXPECT_EQ(coins, 50);
    EXPECT_NEAR(colour.a, 0.5f, kTolerance);
    EXPECT_NEAR(point.y, 2.0f, kTolerance);
    EXPECT_NEAR(anchor.y, 3.0f, kTolerance);
    Run(0.5f);
    EXPECT_EQ(coins, 100);
    EXPECT_EQ(colour, Color::White());
    EXPECT_EQ(point, (Vector3{2, 4, 6}));
}

TEST_F(TweenTest, TransformTweens) {
    GameObject* parent = scene.CreateObject("Parent");
    parent->localPosition({10, 0, 0});
    GameObject* child = parent->CreateChild("Child");
    // The target is a world position, while the check reads the local one. With the parent at x =
    // 10, world 20 is local 10, so the child is at local 5 halfway; taking 20 as local would give
    // 10 there.
    Tweens::DOMove(child, {20, 0, 0}, 1.0f).SetEase(Ease::Linear);  // world: local 0 -> 10
    Tweens::DOLocalMoveY(object, 4.0f, 1.0f).SetEase(Ease::Linear);
    Tweens::DOScale(object, 3.0f, 1.0f).SetEase(Ease::Linear);
    Run(0.5f);
    EXPECT_NEAR(child->localPosition().x, 5.0f, kTolerance);
    EXPECT_NEAR(object->localScale().x, 2.0f, kTolerance);
    Run(0.5f);
    EXPECT_EQ(object->localPosition().y, 4.0f);
    EXPECT_EQ(object->localScale(), (Vector3{3, 3, 3}));
    EXPECT_EQ(child->position(), (Vector3{20, 0, 0}));
}

TEST_F(TweenTest, LocalRotateTakesTheShortWay) {
    object->localEulerAngles({0, 350, 0});
    // From 350 to 10 degrees the short way is +20 through 360, so halfway the angle is 0; the long
    // way would show 180.
    Tweens::DOLocalRotate(object, {0, 10, 0}, 1.0f).SetEase(Ease::Linear);
    Run(0.5f);
    float y = object->localEulerAngles().y;
    // Rounding can leave the angle a hair on either side of 0, and the lower side reads as nearly
    // 360, so both ends of the range pass.
    EXPECT_TRUE(y < 0.1f || y > 359.9f) << y;
    Run(0.5f);
    EXPECT_NEAR(object->localEulerAngles().y, 10.0f, 1e-2f);
}

TEST_F(TweenTest, JumpArcsAndLandsAtTheEnd) {
    object->position({0, 0, 0});
    // Two hops of height 2 within 1 s while x goes from 0 to 8. The first hop peaks at 0.25 s,
    // where x = 2 and y = 2, and touches down at 0.5 s. Steps of 0.125 s are exact in binary, so
    // the ticks hit these moments.
    Tween jump = Tweens::DOJump(object, {8, 0, 4}, 2.0f, 2, 1.0f).SetEase(Ease::Linear);
    EXPECT_EQ(jump.target(), object);
    Run(0.25f, 0.125f);  // top of the first hop
    EXPECT_NEAR(object->position().x, 2.0f, kTolerance);
    EXPECT_NEAR(object->position().y, 2.0f, kTolerance);
    Run(0.25f, 0.125f);  // between the hops
    EXPECT_NEAR(object->position().y, 0.0f, kTolerance);
    Run(0.5f);
    EXPECT_EQ(object->position(), (Vector3{8, 0, 4}));
}

TEST_F(TweenTest, JumpWithDefaultEaseLandsAtTheEnd) {
    object->position({1, 5, 1});
    Tweens::DOJump(object, {4, 2, 1}, 10.0f, 1, 0.5f);
    float highest = 0.0f;
    for (int i = 0; i < 30; ++i) {
        scene.Tick(1 / 60.f);
        highest = std::max(highest, object->position().y);
    }
    // The arc is added to the way from y = 5 down to y = 2, so its top lies above 10. The ticks
    // only sample the arc, so the check asks for more than 10 and not for an exact peak.
    EXPECT_GT(highest, 10.0f);
    EXPECT_EQ(object->position(), (Vector3{4, 2, 1}));
}

TEST_F(TweenTest, PunchScaleReturnsToTheStart) {
    object->localScale({2, 2, 2});
    Tweens::DOPunchScale(object, {1, 1, 1}, 0.5f);
    Run(0.1f);
    EXPECT_NE(object->localScale(), (Vector3{2, 2, 2}));
    Run(0.4f);
    // Exact, not near: any remainder left by a punch would add up when the same object is punched
    // again and again.
    EXPECT_EQ(object->localScale(), (Vector3{2, 2, 2}));
}

TEST_F(TweenTest, DestroyedTargetStopsQuietly) {
    int completed = 0;
    Tween tween = Tweens::DOLocalMoveX(object, 10.0f, 1.0f).OnComplete([&] { ++completed; });
    Run(0.3f);
    // Once the target is gone the tween ends without writing to it, running OnComplete or counting
    // as complete. The manager drops it as well, and the old handle can still be called.
    scene.Destroy(object);
    Run(1.0f);
    EXPECT_FALSE(tween.IsActive());
    EXPECT_FALSE(tween.IsComplete());
    EXPECT_EQ(completed, 0);
    EXPECT_EQ(tweens.activeCount(), 0u);
    tween.Kill(true);  // still quiet
    EXPECT_EQ(completed, 0);
}

TEST_F(TweenTest, KillByTargetAndKillAll) {
    GameObject* other = scene.CreateObject("Other");
    int completed = 0;
    Tweens::DOLocalMoveX(object, 1.0f, 1.0f).OnComplete([&] { ++completed; });
    Tweens::DOScale(object, 2.0f, 1.0f).OnComplete([&] { ++completed; });
    Tweens::DOScale(other, 2.0f, 1.0f);
    // Has no target object, so Kill(object) passes it by. With the scale of the other object it
    // makes up the two that are still active, and only KillAll reaches it.
    LinearValue(5.0f, 1.0f);
    EXPECT_EQ(tweens.Kill(object, true), 2);
    EXPECT_EQ(completed, 2);
    EXPECT_EQ(object->localPosition().x, 1.0f);
    EXPECT_EQ(tweens.Kill(object), 0);
    EXPECT_EQ(tweens.activeCount(), 2u);
    // Kills without completing: the untargeted tween has not been ticked yet, and its value stays
    // 0 instead of jumping to 5.
    tweens.KillAll();
    EXPECT_EQ(tweens.activeCount(), 0u);
    Run(1.0f);
    EXPECT_EQ(value, 0.0f);
}

TEST_F(TweenTest, TweensCreatedByCallbacksStartAtTheNextUpdate) {
    float second = 0.0f;
    Tween next;
    // The callback adds a tween while the manager is in the middle of its update. The new tween
    // must not take part in that same tick, so it has 0 elapsed after 0.2 s and makes its first
    // step of 0.1 on the next one.
    LinearValue(1.0f, 0.2f).OnComplete([&] {
        next = Tweens::To([&] { return second; }, [&](float v) { second = v; }, 1.0f, 1.0f).SetEase(Ease::Linear);
    });
    Run(0.2f);
    EXPECT_TRUE(next.IsActive());
    EXPECT_EQ(second, 0.0f);
    EXPECT_NEAR(next.Elapsed(), 0.0f, kTolerance);
    Run(0.1f);
    EXPECT_NEAR(second, 0.1f, kTolerance);
}

TEST_F(TweenTest, CallbackMayKillAnotherTween) {
    float other = 0.0f;
    // Created before its killer. In the fifth tick it still makes its step to 5, and is then
    // killed by the other tween's completion in that same update.
    Tween victim = Tweens::To([&] { return other; }, [&](float v) { other = v; }, 10.0f, 1.0f).SetEase(Ease::Linear);
    LinearValue(1.0f, 0.5f).OnComplete([&] { victim.Kill(); });
    Run(0.5f);
    EXPECT_NEAR(other, 5.0f, kTolerance);
    Run(0.5f);
    EXPECT_NEAR(other, 5.0f, kTolerance);
}

TEST_F(TweenTest, DelayedCall) {
    int called = 0;
    // Runs on game time: the second spent at time scale 0 does not bring the call nearer, and it
    // comes only after 0.5 s of scaled time.
    Tweens::DelayedCall(0.5f, [&] { ++called; });
    scene.time().timeScale = 0.0f;
    Run(1.0f);
    EXPECT_EQ(called, 0);
    scene.time().timeScale = 1.0f;
    Run(0.4f);
    EXPECT_EQ(called, 0);
    Run(0.1f);
    EXPECT_EQ(called, 1);
}

// Sequences

TEST_F(TweenTest, SequenceRunsPartsIntervalsAndCallbacksInOrder) {
    std::vector<std::string> log;
    // Makes a callback that logs its name with the frame number, which shows both order and tick.
    // The name is captured by value because the returned lambda outlives the parameter; the log is
    // captured by reference and has to outlive the sequence's ticks.
    auto note = [&](std::string what) {
        return [&log, what] { log.push_back(fmt::format("{} f{}", what, Scene::Current().time().frameCount)); };
    };
    Sequence sequence = Tweens::NewSequence();
    // The timeline is x from 0 to 1 s, a gap to 1.5 s, the callback there, then y and z together
    // from 1.5 to 2.5 s. Join starts a part along with the one appended last instead of after it,
    // so the total is 2.5 s and not 3.5 s.
    sequence.Append(Tweens::DOLocalMoveX(object, 1.0f, 1.0f).SetEase(Ease::Linear).OnComplete(note("x")))
        .AppendInterval(0.5f)
        .AppendCallback(note("callback"))
        .Append(Tweens::DOLocalMoveY(object, 1.0f, 1.0f).SetEase(Ease::Linear).OnComplete(note("y")))
        .Join(Tweens::DOLocalMoveZ(object, 2.0f, 1.0f).SetEase(Ease::Linear).OnComplete(note("z")))
        .OnComplete(note("done"));
    EXPECT_NEAR(sequence.Duration(), 2.5f, kTolerance);
    EXPECT_EQ(tweens.activeCount(), 1u);  // the parts are driven by the sequence
    Run(1.0f);
    EXPECT_NEAR(object->localPosition().x, 1.0f, kTolerance);
    EXPECT_EQ(object->localPosition().y, 0.0f);
    Run(0.5f);
    EXPECT_EQ(log, (std::vector<std::string>{"x f10", "callback f15"}));
    Run(0.5f);
    EXPECT_NEAR(object->localPosition().y, 0.5f, kTolerance);
    EXPECT_NEAR(object->localPosition().z, 1.0f, kTolerance);
    EXPECT_NEAR(sequence.Elapsed(), 2.0f, kTolerance);
    Run(0.5f);
    // All three entries fall in tick 25: the parts complete in the order they were added, and the
    // sequence's own completion comes last.
    EXPECT_EQ(log, (std::vector<std::string>{"x f10", "callback f15", "y f25", "z f25", "done f25"}));
    EXPECT_EQ(object->localPosition(), (Vector3{1, 1, 2}));
    EXPECT_TRUE(sequence.IsComplete());
    EXPECT_EQ(tweens.activeCount(), 0u);
}

TEST_F(TweenTest, SequenceCrossedInOneStepKeepsTheOrder) {
    std::vector<std::string> log;
    float a = 0.0f;
    float b = 0.0f;
    Sequence sequence = Tweens::NewSequence();
    sequence.AppendCallback([&] { log.push_back("start"); })
        .Append(Tweens::To([&] { return a; }, [&](float v) { a = v; }, 1.0f, 0.2f).OnComplete([&] { log.push_back("a"); }))
        .AppendCallback([&] { log.push_back(fmt::format("between a={}", a)); })
        // Its start value is read when the sequence reaches it.
        .Append(Tweens::To([&] { return a; }, [&](float v) { b = v; }, 3.0f, 0.2f).OnComplete([&] { log.push_back("b"); }))
        .OnComplete([&] { log.push_back("done"); });
    // A single tick jumps far past the whole 0.4 s. The sequence must still go through its steps
    // in order and finish each one first, so the callback in the middle sees a = 1, and the second
    // part starts from that 1.
    scene.Tick(5.0f);
    EXPECT_EQ(log, (std::vector<std::string>{"start", "a", "between a=1", "b", "done"}));
    EXPECT_EQ(b, 3.0f);
}

TEST_F(TweenTest, SequenceInsertAndPrependInterval) {
    std::vector<std::string> log;
    Sequence sequence = Tweens::NewSequence();
    // Insert places its part at 0.25 to 0.75 s and the callback at 0.5 s, both within the 1 s
    // interval, so neither lengthens it. PrependInterval then moves all of it 1 s later: the tween
    // to 1.25 to 1.75 s, the callback to 1.5 s, and the end to 2 s.
    sequence.AppendInterval(1.0f)
        .Insert(0.25f, LinearValue(1.0f, 0.5f))
        .InsertCallback(0.5f, [&] { log.push_back("inserted"); })
        .PrependInterval(1.0f)
        .AppendCallback([&] { log.push_back("end"); });
    EXPECT_NEAR(sequence.Duration(), 2.0f, kTolerance);
    Run(1.25f, 0.125f);
    EXPECT_EQ(value, 0.0f);  // starts at 1.25
    EXPECT_TRUE(log.empty());
    Run(0.25f, 0.125f);
    EXPECT_NEAR(value, 0.5f, kTolerance);
    EXPECT_EQ(log, (std::vector<std::string>{"inserted"}));
    Run(0.5f, 0.125f);
    EXPECT_EQ(value, 1.0f);
    EXPECT_EQ(log, (std::vector<std::string>{"inserted", "end"}));
}

TEST_F(TweenTest, SequenceKill) {
    int callbacks = 0;
    int completed = 0;
    Sequence killed = Tweens::NewSequence();
    killed.Append(LinearValue(10.0f, 1.0f)).AppendCallback([&] { ++callbacks; }).OnComplete([&] { ++completed; });
    Run(0.5f);
    // A plain kill at 0.5 s leaves the part at 5, and neither the callback waiting at 1 s nor the
    // completion ever runs.
    killed.Kill();
    Run(1.0f);
    EXPECT_NEAR(value, 5.0f, kTolerance);
    EXPECT_EQ(callbacks, 0);
    EXPECT_EQ(completed, 0);

    float other = 0.0f;
    Sequence finished = Tweens::NewSequence();
    finished.Append(Tweens::To([&] { return other; }, [&](float v) { other = v; }, 4.0f, 1.0f))
        .OnComplete([&] { ++completed; });
    Run(0.2f);
    finished.Kill(true);
    EXPECT_EQ(other, 4.0f);
    EXPECT_EQ(completed, 1);
    EXPECT_TRUE(finished.IsComplete());
}

TEST_F(TweenTest, SequenceLoopsRunCallbacksEveryLoop) {
    int ticks = 0;
    Sequence sequence = Tweens::NewSequence();
    sequence.Append(LinearValue(1.0f, 0.5f)).AppendCallback([&] { ++ticks; }).SetLoops(3);
    // One loop lasts 0.5 s, so this is 0.2 s into the second: the callback at the end of the first
    // loop has run once, and the value is 0.2 / 0.5 = 0.4.
    Run(0.7f);
    EXPECT_EQ(ticks, 1);
    EXPECT_NEAR(value, 0.4f, kTolerance);  // rewound to its start, then on again
    Run(0.8f);
    EXPECT_EQ(ticks, 3);
    EXPECT_TRUE(sequence.IsComplete());
    EXPECT_EQ(value, 1.0f);
}

TEST_F(TweenTest, SequenceYoyoPlaysBackwards) {
    int crossings = 0;
    Sequence sequence = Tweens::NewSequence();
    // The callback at 0.5 s is crossed in both directions, at 0.5 s going forward and at 1.5 s on
    // the way back, hence two crossings. At 1.25 s the part is 0.25 s back from its end, so its
    // value is 4 * 0.75 = 3.
    sequence.Append(LinearValue(4.0f, 1.0f)).InsertCallback(0.5f, [&] { ++crossings; }).SetLoops(2, LoopType::Yoyo);
    Run(0.75f, 0.25f);
    EXPECT_NEAR(value, 3.0f, kTolerance);
    EXPECT_EQ(crossings, 1);
    Run(0.5f, 0.25f);  // 1.25: on the way back
    EXPECT_NEAR(value, 3.0f, kTolerance);
    Run(0.75f, 0.25f);
    EXPECT_EQ(value, 0.0f);
    EXPECT_EQ(crossings, 2);
    EXPECT_TRUE(sequence.IsComplete());
}

TEST_F(TweenTest, NestedSequence) {
    std::vector<std::string> log;
    Sequence inner = Tweens::NewSequence();
    inner.AppendInterval(0.5f).AppendCallback([&] { log.push_back("inner"); }).OnComplete([&] { log.push_back("inner done"); });
    Sequence outer = Tweens::NewSequence();
    // The outer sequence takes its length from the inner one, as callbacks last no time. In the
    // tick that reaches 0.5 s the inner callback and the inner completion must both come before
    // the outer step that follows them.
    outer.AppendCallback([&] { log.push_back("outer start"); })
        .Append(inner)
        .AppendCallback([&] { log.push_back("outer end"); });
    EXPECT_NEAR(outer.Duration(), 0.5f, kTolerance);
    Run(0.25f, 0.25f);
    EXPECT_EQ(log, (std::vector<std::string>{"outer start"}));
    Run(0.25f, 0.25f);
    EXPECT_EQ(log, (std::vector<std::string>{"outer start", "inner", "inner done", "outer end"}));
    EXPECT_TRUE(outer.IsComplete());
    EXPECT_FALSE(inner.IsActive());
}

TEST_F(TweenTest, SequenceKillWithCompleteSkipsInnerCallbacks) {
    int inner = 0;
    int completed = 0;
    Sequence sequence = Tweens::NewSequence();
    sequence.Append(LinearValue(2.0f, 1.0f).OnComplete([&] { ++inner; }))
        .AppendCallback([&] { ++inner; })
        .OnComplete([&] { ++completed; });
    Run(0.5f);
    // Values jump to the end, but the part's OnComplete and the appended callback are skipped.
    // Work that must happen even when a sequence is cut short therefore belongs in the sequence's
    // own OnComplete.
    sequence.Kill(true);
    EXPECT_EQ(value, 2.0f);
    EXPECT_EQ(inner, 0);  // like the usual tweening libraries: only the sequence's own completion
    EXPECT_EQ(completed, 1);
}

TEST_F(TweenTest, SequenceWithDestroyedPartTargetGoesOn) {
    GameObject* doomed = scene.CreateObject("Doomed");
    bool done = false;
    Sequence sequence = Tweens::NewSequence();
    // The sequence itself has no target, so losing the part's object stops only that part. The
    // part keeps its place on the timeline, and the callback after it still runs.
    sequence.Append(Tweens::DOLocalMoveX(doomed, 5.0f, 1.0f)).AppendCallback([&] { done = true; });
    Run(0.3f);
    scene.Destroy(doomed);
    Run(1.0f);
    EXPECT_TRUE(done);
    EXPECT_TRUE(sequence.IsComplete());
}

TEST_F(TweenTest, SequenceWithDestroyedTargetStopsQuietly) {
    bool done = false;
    Sequence sequence = Tweens::NewSequence();
    // SetTarget ties the whole sequence to the object, so destroying the object ends the sequence
    // without completing it, unlike a sequence where just a part had that target.
    sequence.Append(Tweens::DOScale(object, 2.0f, 1.0f)).OnComplete([&] { done = true; }).SetTarget(object);
    Run(0.5f);
    scene.Destroy(object);
    Run(1.0f);
    EXPECT_FALSE(done);
    EXPECT_FALSE(sequence.IsActive());
}

TEST_F(TweenTest, SequenceOnRealTimeAndPausedGame) {
    bool done = false;
    Sequence sequence = Tweens::NewSequence();
    // Set once on the sequence, the real-time choice covers its interval and callback, which
    // therefore run although the time scale is 0.
    sequence.AppendInterval(1.0f).AppendCallback([&] { done = true; }).SetUpdate(true);
    scene.time().timeScale = 0.0f;
    Run(1.0f);
    EXPECT_TRUE(done);
}

TEST_F(TweenTest, SequenceRefusesPartsOnceStarted) {
    // The error below is expected, so it is kept off the console; the log still records it for
    // Contains. The log is shared by all tests, so it is cleared and its output switched back on
    // at the end.
    Log::SetStderr(false);
    Sequence sequence = Tweens::NewSequence();
    sequence.AppendInterval(1.0f);
    scene.Tick(0.1f);
    // The sequence has already been ticked, so its timeline is fixed. The part is refused with a
    // logged error, and the length stays 1 s instead of growing to 2 s.
    sequence.Append(LinearValue(1.0f, 1.0f));
    EXPECT_TRUE(Log::Contains(LogLevel::Error, "Sequence.Append"));
    EXPECT_NEAR(sequence.Duration(), 1.0f, kTolerance);
    Log::Clear();
    Log::SetStderr(true);
}

TEST_F(TweenTest, SteadyStateDoesNotAllocate) {
    std::vector<GameObject*> movers;
    // Three entries per mover, with each sequence counting as one, give the 60 expected below.
    // None ends during the test: about 3.4 s are run, against 50 s and 10 s tweens, the latter
    // looping endlessly. The 0.7 s sequences wrap several times, so rewinding is measured too.
    for (int i = 0; i < 20; ++i) {
        GameObject* mover = scene.CreateObject("Mover");
        Tweens::DOLocalMoveX(mover, 100.0f, 50.0f);
        Tweens::DOScale(mover, 2.0f, 10.0f).SetLoops(-1, LoopType::Yoyo);
        Sequence s = Tweens::NewSequence();
        s.Append(Tweens::DOLocalMoveY(mover, 1.0f, 0.5f)).AppendInterval(0.2f).AppendCallback([] {}).SetLoops(-1);
    }
    // Warm-up before the count is taken, so that work done once at the start of a tween is not
    // charged to the steady state.
    for (int i = 0; i < 3; ++i) scene.Tick(1 / 60.f);
    const std::size_t before = ZpTestAllocationCount();
    // Updates the manager directly and not through scene.Tick, so that only the tweens' own
    // allocations are counted.
    for (int i = 0; i < 200; ++i) tweens.Update(1 / 60.f, 1 / 60.f);
    EXPECT_EQ(ZpTestAllocationCount(), before);
    EXPECT_EQ(tweens.activeCount(), 60u);
}

// A round of the tweens the game starts at every hit, coin and kill: each kind,
// callbacks small and large (one too big to sit inside its holder), a sequence
// whose parts and steps are inserted out of order. The second round, started
// after the first has ended, runs in the memory the first gave back.
TEST_F(TweenTest, StartingAgainAfterEarlierTweensEndedDoesNotAllocate) {
    GameObject* mover = scene.CreateObject("Mover");
    std::vector<int> steps;
    // Room for all entries of a round, and clear() keeps it, so the log itself does not allocate
    // while the second round is counted.
    steps.reserve(64);
    std::array<int, 24> wide{};  // 96 bytes of capture
    wide[23] = 7;
    auto round = [&] {
        Tweens::DOLocalMoveX(mover, 3.0f, 0.2f).OnComplete([&steps, ref = Ref<GameObject>(mover)] {
            steps.push_back(ref ? 1 : -1);
        });
        Tweens::DOScale(mover, 2.0f, 0.1f).SetLoops(2, LoopType::Yoyo);
        Tweens::DOJump(mover, Vector3{1.0f, 0.0f, 2.0f}, 1.0f, 2, 0.3f);
        Tweens::DOPunchScale(mover, Vector3{0.2f, 0.2f, 0.2f}, 0.2f);
        Tweens::DOLocalRotate(mover, Vector3{0.0f, 90.0f, 0.0f}, 0.2f);
        Tweens::To([this](float v) { value = v; }, 0.0f, 1.0f, 0.25f).OnUpdate([&steps, wide] {
            if (steps.size() < 60) steps.push_back(wide[23]);
        });
        Tweens::DelayedCall(0.15f, std::function<void()>([&steps] { steps.push_back(2); }));
        Sequence s = Tweens::NewSequence();
        // The last two callbacks are inserted at 0.05 and 0 s, behind steps already placed later,
        // so the sequence has to sort its steps by time. The order to expect in the log is 4, then
        // 3, then 7 + 3 = 10.
        s.Append(Tweens::DOLocalMoveY(mover, 1.0f, 0.1f))
            .Join(Tweens::DOLocalMoveZ(mover, 1.0f, 0.2f))
            .AppendCallback([&steps, wide] { steps.push_back(wide[23] + 3); })
            .InsertCallback(0.05f, [&steps] { steps.push_back(3); })
            .InsertCallback(0.0f, [&steps] { steps.push_back(4); })
            .AppendInterval(0.1f)
            .OnComplete(std::function<void()>());  // empty: nothing to run
        // Thirty updates make 0.5 s, longer than the longest tween of 0.3 s, so everything has
        // ended and given its memory back when the round returns.
        for (int i = 0; i < 30; ++i) tweens.Update(1 / 60.f, 1 / 60.f);
    };
    round();
    ASSERT_EQ(tweens.activeCount(), 0u);
    // This copy allocates, so it has to be made before the count is read.
    const std::vector<int> first = steps;
    steps.clear();
    const std::size_t before = ZpTestAllocationCount();
    round();
    EXPECT_EQ(ZpTestAllocationCount(), before);
    EXPECT_EQ(steps, first);
    // Steps in timeline order, the large capture intact after the moves.
    const std::vector<int>& timeline = first;
    EXPECT_EQ(std::count(timeline.begin(), timeline.end(), 10), 1);
    EXPECT_EQ(std::count(timeline.begin(), timeline.end(), 1), 1);
    EXPECT_EQ(std::count(timeline.begin(), timeline.end(), 2), 1);
    // A missing entry would give the position past the end. Since 10 is known to occur once, the
    // two comparisons below also prove that 3 and 4 were logged.
    const auto at = [&](int step) { return std::find(timeline.begin(), timeline.end(), step) - timeline.begin(); };
    EXPECT_LT(at(4), at(3));
    EXPECT_LT(at(3), at(10));
    EXPECT_EQ(value, 1.0f);
}

}  // namespace
}  // namespace zp
