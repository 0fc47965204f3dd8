/*
 * Checks the UI layer from layout to clicks on a screen of 1920 by 1080. RectTransform turns
 * anchors, pivot, offsets and scale into a screen rect; the hit test walks those rects in canvas
 * draw order from the top down; and UIInput turns a down and an up on the object it finds into a
 * button click, or leaves the press to the gestures. Image fill, the slider and the projection
 * between world and screen are checked on their own. Most tests share the UIScene fixture, which
 * gives them a fresh scene with one canvas.
 */
#include "platform/ui/RectTransform.h"

#include <cctype>
#include <cmath>
#include <limits>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/render/Camera.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Gestures.h"
#include "platform/ui/Image.h"
#include "platform/ui/ScreenProjection.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIInput.h"
#include "support/FreshRun.h"

namespace zp {
namespace {

// A thousandth of a pixel: room for float rounding and far below anything that could be seen.
constexpr float kEps = 1e-3f;

void ExpectRect(const Rect& actual, const Rect& expected) {
    EXPECT_NEAR(actual.x, expected.x, kEps);
    EXPECT_NEAR(actual.y, expected.y, kEps);
    EXPECT_NEAR(actual.width, expected.width, kEps);
    EXPECT_NEAR(actual.height, expected.height, kEps);
}

// The caller picks the tolerance, since pixels near 1000 carry a larger rounding error than
// directions of length 1.
void ExpectNear(Vector3 actual, Vector3 expected, float eps) {
    EXPECT_NEAR(actual.x, expected.x, eps);
    EXPECT_NEAR(actual.y, expected.y, eps);
    EXPECT_NEAR(actual.z, expected.z, eps);
}

// GoogleTest takes only letters, digits and underscores in parameter names, so "bottom-left anchor
// and pivot" becomes "bottom_left_anchor_and_pivot". Names within a suite must still differ after
// this. The cast is needed because isalnum is undefined for negative char values.
std::string TestName(std::string text) {
    for (char& ch : text) {
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
    }
    return text;
}

// A scene with one canvas; elements are placed by their lower-left corner
// relative to the parent's lower-left corner.
class UIScene : public ::testing::Test {
protected:
    void SetUp() override {
        canvas = scene.CreateObject("Canvas");
        canvas->AddComponent<Canvas>();
    }

    // Anchors and pivot are all set to zero, so the offset is the lower-left corner and the size
    // delta is the size itself. With anchors that spread apart, sizeDelta would be added to the
    // parent's size instead.
    static RectTransform* Place(GameObject* object, Rect r) {
        auto* rt = object->AddComponent<RectTransform>();
        rt->SetAnchor({0, 0});
        rt->pivot = {0, 0};
        rt->anchoredPosition = {r.x, r.y};
        rt->sizeDelta = {r.width, r.height};
        return rt;
    }
    static GameObject* Picture(GameObject* parent, const std::string& name, Rect r) {
        GameObject* o = parent->CreateChild(name);
        Place(o, r);
        o->AddComponent<Image>();
        return o;
    }

    // Declared ahead of the scene, so it is set up before the scene and outlives it.
    testing::FreshRuntimeRun run;
    Scene scene;
    GameObject* canvas = nullptr;
};

// --- Rect math ---------------------------------------------------------

struct RectCase {
    const char* name;
    // The five layout inputs, in the order the table below fills them in.
    Vector2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
    Vector3 localPosition;
    Vector3 localScale;
    // In screen pixels, with the origin at the lower-left corner.
    Rect expected;
};

// GoogleTest finds this by its name and argument types and prints the case's name instead of its
// raw bytes.
void PrintTo(const RectCase& c, std::ostream* os) { *os << c.name; }

// The parent is the full screen, centre 960,540. For the local position case, x is 960 + 10 + 5
// less half the width of 100, which gives 925, and y is 540 - 20 - 50 = 470. For the full stretch,
// the negative size delta is added to the parent's size: 1920 - 20 = 1900 and 1080 - 40 = 1040,
// split evenly about the centre pivot. Scale grows the rect about its pivot, so 2 about the centre
// moves the left edge from 910 to 860, and about a corner leaves that corner in place.
const RectCase kRectCases[] = {
    {"point anchor at the centre", {.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {0, 0}, {100, 100}, {}, {1, 1, 1},
     {910, 490, 100, 100}},
    {"bottom-left anchor and pivot", {0, 0}, {0, 0}, {0, 0}, {20, 30}, {200, 100}, {}, {1, 1, 1},
     {20, 30, 200, 100}},
    {"top-right anchor and pivot", {1, 1}, {1, 1}, {1, 1}, {-10, -10}, {50, 40}, {}, {1, 1, 1},
     {1860, 1030, 50, 40}},
    {"full stretch with an inset", {0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {-20, -40}, {}, {1, 1, 1},
     {10, 20, 1900, 1040}},
    {"bar stretched along the top", {0, 1}, {1, 1}, {.5f, 1}, {0, 0}, {0, 80}, {}, {1, 1, 1},
     {0, 1000, 1920, 80}},
    {"pivot at the top-left corner", {.5f, .5f}, {.5f, .5f}, {0, 1}, {0, 449}, {100, 50}, {}, {1, 1, 1},
     {960, 939, 100, 50}},
    {"local position is an extra pixel offset", {.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {10, 0}, {100, 100},
     {5, -20, 7}, {1, 1, 1}, {925, 470, 100, 100}},
    {"scale about a corner pivot", {.5f, .5f}, {.5f, .5f}, {0, 0}, {0, 0}, {100, 100}, {}, {2, .5f, 1},
     {960, 540, 200, 50}},
    {"scale about the centre pivot", {.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {0, 0}, {100, 100}, {}, {2, 2, 1},
     {860, 440, 200, 200}},
    {"mirroring scale keeps the size positive", {.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {0, 0}, {100, 60}, {},
     {-1, 1, 1}, {910, 510, 100, 60}},
    {"scale 0 shrinks to the pivot", {.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {0, 0}, {100, 100}, {}, {0, 0, 1},
     {960, 540, 0, 0}},
};

class UIRectMath : public UIScene, public ::testing::WithParamInterface<RectCase> {};

TEST_P(UIRectMath, WorldRectUnderTheCanvas) {
    const RectCase& c = GetParam();
    GameObject* o = canvas->CreateChild("element");
    auto* rt = o->AddComponent<RectTransform>();
    rt->anchorMin = c.anchorMin;
    rt->anchorMax = c.anchorMax;
    rt->pivot = c.pivot;
    rt->anchoredPosition = c.anchoredPosition;
    rt->sizeDelta = c.sizeDelta;
    o->localPosition(c.localPosition);
    o->localScale(c.localScale);
    ExpectRect(rt->WorldRect(), c.expected);
    // The pivot point is where the pivot sits in the (unmirrored) rect.
    if (c.localScale.x > 0 && c.localScale.y > 0) {
        // Left out for mirrored and zero scales. For the top-right case the pivot is the far
        // corner, 1860 + 50 = 1910 across and 1030 + 40 = 1070 up.
        Vector2 p = rt->ScreenPosition();
        EXPECT_NEAR(p.x, c.expected.x + c.expected.width * c.pivot.x, kEps);
        EXPECT_NEAR(p.y, c.expected.y + c.expected.height * c.pivot.y, kEps);
    }
}

INSTANTIATE_TEST_SUITE_P(UIRect, UIRectMath, ::testing::ValuesIn(kRectCases),
                         [](const auto& info) { return TestName(info.param.name); });

TEST_F(UIScene, UIRectNestingScalesChildrenWithTheirParent) {
    GameObject* parent = canvas->CreateChild("panel");
    Place(parent, {100, 100, 400, 200});
    // The pivot is the lower-left corner, so the panel grows up and to the right from 100,100 and
    // its far corner lands on 900,500.
    parent->localScale({2, 2, 1});
    ExpectRect(parent->GetComponent<RectTransform>()->WorldRect(), {100, 100, 800, 400});

    // A point-anchored child: offsets and size are in the parent's pixels.
    auto* corner = parent->CreateChild("corner")->AddComponent<RectTransform>();
    // Anchored to that far corner, an offset of 5 becomes 10 screen pixels and a size of 10
    // becomes 20, hence 910,510 and 20 by 20.
    corner->SetAnchor({1, 1});
    corner->pivot = {0, 0};
    corner->anchoredPosition = {5, 5};
    corner->sizeDelta = {10, 10};
    ExpectRect(corner->WorldRect(), {910, 510, 20, 20});
    EXPECT_NEAR(corner->WorldScale().x, 2, kEps);

    // A stretched child keeps its inset (in the parent's pixels) on each side.
    auto* fill = parent->CreateChild("fill")->AddComponent<RectTransform>();
    // An inset of 10 is 20 screen pixels on each side: 800 - 40 = 760 wide and 400 - 40 = 360
    // high.
    fill->Stretch(10);
    ExpectRect(fill->WorldRect(), {120, 120, 760, 360});
    // Stretching again after the pivot has moved to a corner must give the same rect, so Stretch
    // has to take the pivot into account when it sets the offsets.
    fill->pivot = {0, 0};
    fill->Stretch(10);
    ExpectRect(fill->WorldRect(), {120, 120, 760, 360});

    // Grandchild through an object without a RectTransform: that object is passed over.
    GameObject* group = corner->gameObject()->CreateChild("group");
    // A large offset that would throw the child far to the right if the group took part in the
    // layout.
    group->localPosition({1000, 0, 0});
    auto* deep = group->CreateChild("deep")->AddComponent<RectTransform>();
    deep->Stretch();
    ExpectRect(deep->WorldRect(), {910, 510, 20, 20});
}

TEST_F(UIScene, UIRectCanvasCoversTheScreenWhateverItsOwnRect) {
    // Neither the small size nor the scale of 3 set below may have an effect: a canvas always
    // stands for the whole screen.
    auto* rt = canvas->AddComponent<RectTransform>();
    rt->sizeDelta = {10, 10};
    canvas->localScale({3, 3, 1});
    ExpectRect(rt->WorldRect(), Canvas::ScreenRect());
    // An element outside every canvas is placed on the screen rect too.
    auto* loose = scene.CreateObject("loose")->AddComponent<RectTransform>();
    loose->Stretch();
    ExpectRect(loose->WorldRect(), Canvas::ScreenRect());
}

TEST_F(UIScene, UIRectSetScreenPositionPutsThePivotThereUnderScaleAndOffset) {
    GameObject* parent = canvas->CreateChild("panel");
    Place(parent, {300, 200, 400, 200});
    // Different scales on the two axes, so that mixing them up or dividing by the wrong one would
    // show.
    parent->localScale({0.5f, 2, 1});
    GameObject* bar = parent->CreateChild("bar");
    auto* rt = Place(bar, {10, 10, 80, 20});
    bar->localPosition({7, -3, 0});  // a tween is moving it
    // Each target starts from where the last one left the bar, so an error that piled up from call
    // to call would be seen.
    for (Vector2 target : {Vector2{0, 0}, Vector2{960, 540}, Vector2{1500.5f, 33}}) {
        rt->SetScreenPosition(target);
        EXPECT_NEAR(rt->ScreenPosition().x, target.x, kEps);
        EXPECT_NEAR(rt->ScreenPosition().y, target.y, kEps);
    }
    // The target is reached with the tween's offset still in place, so the call has to make up for
    // that offset elsewhere. If it wrote the local position, the tween and the call would
    // overwrite each other.
    EXPECT_NEAR(bar->localPosition().x, 7, kEps);  // the tween's offset is left alone
}

// --- Fill and slider -------------------------------------------------------

TEST_F(UIScene, UIFillAmountIsClampedToZeroOne) {
    struct Case {
        float in, out;
    };
    const float inf = std::numeric_limits<float>::infinity();
    // The infinities are ordinary input here: they are clamped like any other value and leave no
    // error in the log.
    const Case cases[] = {{-0.5f, 0}, {0, 0}, {0.25f, 0.25f}, {1, 1}, {1.7f, 1}, {inf, 1}, {-inf, 0}};
    auto* image = canvas->CreateChild("ammo")->AddComponent<Image>();
    EXPECT_EQ(image->fillAmount(), 1.0f);
    for (const Case& c : cases) {
        image->fillAmount(c.in);
        EXPECT_EQ(image->fillAmount(), c.out) << "input " << c.in;
    }
    // A countdown lowering the fill past 0 stops at 0.
    image->fillAmount(0.01f);
    // 0.01 - 0.02 is below zero and is clamped when it is stored, so a countdown needs no check of
    // its own.
    image->fillAmount(image->fillAmount() - 0.02f);
    EXPECT_EQ(image->fillAmount(), 0.0f);
    EXPECT_TRUE(Log::Lines().empty());
}

TEST_F(UIScene, UIFillAmountRefusesNotANumberWithAnErrorNamingTheImage) {
    auto* image = canvas->CreateChild("boost")->AddComponent<Image>();
    image->fillAmount(0.4f);
    // Not-a-number compares false with both bounds and could slip through a plain clamp. It is
    // refused, the old fill of 0.4 stays, and the error gives the object's path so that the image
    // can be found.
    image->fillAmount(std::nanf(""));
    EXPECT_FLOAT_EQ(image->fillAmount(), 0.4f);
    EXPECT_TRUE(Log::Contains(LogLevel::Error, "Canvas/boost"));
}

TEST_F(UIScene, UISliderClampsAndItsFillFollows) {
    GameObject* bar = canvas->CreateChild("hp");
    auto* fill = bar->CreateChild("fill")->AddComponent<Image>();
    fill->fillMethod = Image::FillMethod::Horizontal;
    auto* slider = bar->AddComponent<Slider>();
    slider->fillRect = fill;
    for (float v : {0.3f, -2.0f, 5.0f}) {
        // The slider keeps the clamped value, not the raw one, and passes it on to the image at
        // once: -2 gives 0 and 5 gives 1 in both.
        slider->value(v);
        EXPECT_EQ(slider->value(), Clamp01(v));
        EXPECT_EQ(fill->fillAmount(), Clamp01(v));
    }
    // The last value of the loop was 5, clamped to 1, and it has to survive the refused input.
    slider->value(std::nanf(""));
    EXPECT_EQ(slider->value(), 1.0f);
    EXPECT_TRUE(Log::Contains(LogLevel::Error, "Canvas/hp"));
}

TEST_F(UIScene, UISliderWiredAfterItsValueShowsItOnceAwake) {
    Slider* slider = nullptr;
    Image* fill = nullptr;
    // The value is set while the slider has no image yet, so there is nothing to pass it on to.
    // The slider has to show it by itself once the build is done; otherwise the image would keep
    // its default fill of 1.
    scene.Build([&] {
        GameObject* bar = canvas->CreateChild("progress");
        slider = bar->AddComponent<Slider>();
        slider->value(0.3f);
        fill = bar->CreateChild("fill")->AddComponent<Image>();
        slider->fillRect = fill;
    });
    EXPECT_FLOAT_EQ(fill->fillAmount(), 0.3f);
}

// --- World and screen ------------------------------------------------------

struct Pose {
    const char* name;
    Vector3 position;
    // In degrees: a turn of 90 about y takes forward from +z to +x.
    Vector3 euler;
};

const Pose kPoses[] = {
    {"at the origin", {0, 0, 0}, {0, 0, 0}},
    {"above the post looking down", {0, 12, -8}, {25, 0, 0}},
    {"turned and rolled", {3, 4, 5}, {-10, 130, 15}},
};

TEST(UIProjection, PointAheadMapsToTheCentreAtItsDistance) {
    for (const Pose& pose : kPoses) {
        ScreenProjection view(pose.position, Quaternion::Euler(pose.euler), 60.0f);
        // Forward is +z in the camera's own space, so this point lies 25 units straight ahead
        // whatever the pose. It must land on the centre of the screen, with its distance as the
        // depth.
        Vector3 ahead = pose.position + Quaternion::Euler(pose.euler) * Vector3{0, 0, 25};
        ExpectNear(view.WorldToScreenPoint(ahead), {960, 540, 25}, 1e-2f);
    }
}

TEST(UIProjection, ViewEdgesFollowTheVerticalFieldOfViewAndTheAspect) {
    ScreenProjection view(Vector3{}, Quaternion::Identity(), 60.0f);
    // Half of the 60 degree field of view, at depth 10: tan 30 times 10 is about 5.77 units from
    // the centre to the top edge. The right edge is 16/9 of that, about 10.26, because the field
    // of view is vertical and the width follows from the aspect.
    const float t = std::tan(30.0f * kDeg2Rad) * 10.0f;
    ExpectNear(view.WorldToScreenPoint({0, t, 10}), {960, 1080, 10}, 1e-2f);
    ExpectNear(view.WorldToScreenPoint({0, -t, 10}), {960, 0, 10}, 1e-2f);
    ExpectNear(view.WorldToScreenPoint({t * 16 / 9, 0, 10}), {1920, 540, 10}, 1e-2f);
    // Behind the camera the depth is negative.
    EXPECT_LT(view.WorldToScreenPoint({0, 0, -5}).z, 0);
}

TEST(UIProjection, RayThroughTheProjectedPointLandsOnIt) {
    // In the camera's own space and all in front of it, with depths from 6 to 40.
    const Vector3 points[] = {{0, 0, 30}, {4, -2, 12}, {-7, 9, 40}, {2, 1, 6}};
    for (const Pose& pose : kPoses) {
        const Quaternion rotation = Quaternion::Euler(pose.euler);
        ScreenProjection view(pose.position, rotation, 45.0f);
        for (Vector3 local : points) {
            SCOPED_TRACE(pose.name);
            const Vector3 world = pose.position + rotation * local;
            const Vector3 screen = view.WorldToScreenPoint(world);
            // The ray gets just the two screen coordinates. The depth is lost, so the point has to
            // be found again along the ray.
            const ScreenProjection::Ray ray = view.ScreenPointToRay({screen.x, screen.y});
            EXPECT_NEAR(ray.direction.Magnitude(), 1, 1e-4f);
            // The direction has length 1, so the distance from the ray's origin to the point is
            // also the value to give GetPoint. Measuring from the camera position instead would be
            // wrong where the ray starts on the near plane.
            ExpectNear(ray.GetPoint(Vector3::Distance(ray.origin, world)), world, 1e-3f);
            // And back: the world point at that screen point and depth.
            ExpectNear(view.ScreenToWorldPoint(screen), world, 1e-3f);
        }
    }
}

TEST(UIProjection, TakesTheCameraObjectsWorldTransformAndStartsRaysOnTheNearPlane) {
    Log::SetStderr(false);
    Scene scene;
    GameObject* rig = scene.CreateObject("rig");
    rig->position({0, 5, 0});
    rig->eulerAngles({0, 90, 0});
    GameObject* eye = rig->CreateChild("camera");
    // With the rig at 0,5,0 this puts the camera at 2,5,0. The point 12,5,0 is then 10 ahead, and
    // the near plane at 0.5 makes rays start at x 2.5.
    eye->localPosition({0, 0, 2});  // two units along the rig's forward: +x
    auto* camera = eye->AddComponent<Camera>();
    camera->nearClipPlane = 0.5f;
    ScreenProjection view = ScreenProjection::Of(*camera);
    ExpectNear(view.WorldToScreenPoint({12, 5, 0}), {960, 540, 10}, 1e-2f);
    ScreenProjection::Ray ray = view.ScreenPointToRay({960, 540});
    ExpectNear(ray.origin, {2.5f, 5, 0}, 1e-4f);
    ExpectNear(ray.direction, {1, 0, 0}, 1e-4f);
    Log::SetStderr(true);
}

TEST(UIProjection, BadFieldOfViewIsReportedAndReplaced) {
    Log::Clear();
    Log::SetStderr(false);
    // A field of view of 0 would make the scale of the projection infinite. The check below shows
    // that 60 is used in its place: the top edge is again at tan 30 times the depth.
    ScreenProjection view(Vector3{}, Quaternion::Identity(), 0.0f);
    EXPECT_TRUE(Log::Contains(LogLevel::Error, "field of view 0"));
    const float t = std::tan(30.0f * kDeg2Rad) * 10.0f;
    ExpectNear(view.WorldToScreenPoint({0, t, 10}), {960, 1080, 10}, 1e-2f);
    Log::SetStderr(true);
}

// Canvases draw by sorting order, and equal orders in scene order, whatever
// order they started running in.
TEST(UICanvases, DrawOrderIsSortingOrderThenSceneOrder) {
    testing::FreshRuntimeRun run;
    Scene scene;
    GameObject* first = scene.CreateObject("First");
    GameObject* second = scene.CreateObject("Second");
    GameObject* top = scene.CreateObject("Top");
    // A canvas on an inactive object does not start running yet. So Second and Nested start first,
    // then Top and last First, which is nearly the reverse of the order expected.
    first->SetActive(false);
    top->SetActive(false);
    top->AddComponent<Canvas>()->sortingOrder = 3;
    second->AddComponent<Canvas>();
    // Same sorting order as its ancestor, so scene order decides and the deeper canvas comes after
    // it. The object between them has no canvas.
    GameObject* nested = second->CreateChild("Panel")->CreateChild("Nested");
    nested->AddComponent<Canvas>();
    first->AddComponent<Canvas>();
    // Started last, first in the scene.
    top->SetActive(true);
    first->SetActive(true);
    std::vector<Canvas*> order;
    auto names = [&] {
        // The vector is reused from call to call, so the collection has to replace what it held:
        // it shrinks from four canvases to three and then two.
        Canvas::CollectInDrawOrder(scene, order);
        std::vector<std::string> out;
        for (const Canvas* c : order) out.push_back(c->gameObject()->name);
        return out;
    };
    EXPECT_EQ(names(), (std::vector<std::string>{"First", "Second", "Nested", "Top"}));
    nested->GetComponent<Canvas>()->SetEnabled(false);
    // Second is now below First and no longer beside it, yet a parent still comes before its
    // child. Nested drops out because just its component is disabled.
    second->SetParent(first);
    EXPECT_EQ(names(), (std::vector<std::string>{"First", "Second", "Top"}));
    top->SetActive(false);
    EXPECT_EQ(names(), (std::vector<std::string>{"First", "Second"}));
}

// --- Hit testing -----------------------------------------------------------

class UIHitTest : public UIScene {
protected:
    void SetUp() override {
        // Created first but sorted above the main canvas.
        GameObject* overlay = scene.CreateObject("Overlay");
        // Being first in the scene would put it at the bottom; the sorting order of 5 has to
        // outweigh that.
        overlay->AddComponent<Canvas>()->sortingOrder = 5;
        Picture(overlay, "Popup", {1000, 0, 300, 300});

        UIScene::SetUp();
        // Covers 100..900 x 100..700 and lies behind all the elements placed in it, so it is what
        // a press finds when they are skipped.
        GameObject* panel = Picture(canvas, "Panel", {100, 100, 800, 600});
        GameObject* a = Picture(panel, "ButtonA", {100, 100, 200, 100});  // 200..400 x 200..300
        GameObject* label = a->CreateChild("Label");
        label->AddComponent<RectTransform>()->Stretch();
        label->AddComponent<Text>()->text = "Play";  // no raycast target by default
        Picture(a, "Icon", {10, 10, 50, 50});                               // 210..260 x 210..260
        Picture(panel, "ButtonB", {150, 150, 200, 100});                    // 250..450 x 250..350
        Picture(panel, "Hidden", {300, 400, 100, 100})->SetActive(false);  // 400..500 x 500..600
        // Shares its place with Hidden, so one point at 450,550 tests both reasons for being
        // skipped.
        Picture(panel, "Decoration", {300, 400, 100, 100})->GetComponent<Image>()->raycastTarget = false;
        Picture(panel, "Disabled", {500, 400, 100, 100})->GetComponent<Image>()->SetEnabled(false);
        GameObject* caption = panel->CreateChild("Caption");
        Place(caption, {500, 200, 100, 50});  // 600..700 x 300..350
        caption->AddComponent<Text>()->raycastTarget = true;
        // Covers 900..1100 x 0..200 and overlaps the popup from x 1000 on, so 1050 hits the popup
        // and 950 hits this one.
        Picture(canvas, "Wide", {900, 0, 200, 200});

        // Has an image and a rect but no canvas above it, so it is not drawn and must not be hit.
        GameObject* loose = scene.CreateObject("Loose");
        Place(loose, {1500, 800, 100, 100});
        loose->AddComponent<Image>();
    }

    // An empty string stands for no hit, so that cases compare names and need not handle a null
    // pointer.
    std::string HitName(Vector2 p) {
        GameObject* hit = UIInput::For(scene).Raycast(p);
        return hit ? hit->name : "";
    }
};

TEST_F(UIHitTest, TopmostRaycastTargetFirst) {
    struct Case {
        const char* what;
        Vector2 point;
        const char* hit;
    };
    // The point 300,260 lies in both buttons, since ButtonA covers 200..400 x 200..300 and ButtonB
    // 250..450 x 250..350, and the later sibling wins. The point 350,220 is below ButtonB and
    // inside the label stretched over ButtonA, which lets the hit through. The point 205,205
    // misses the icon, which begins at 210.
    const Case cases[] = {
        {"inside one button", {205, 205}, "ButtonA"},
        {"a child is drawn over its parent", {220, 220}, "Icon"},
        {"the later sibling is on top", {300, 260}, "ButtonB"},
        {"a label without raycast target leaves it to its button", {350, 220}, "ButtonA"},
        {"inactive and non-raycast elements are skipped", {450, 550}, "Panel"},
        {"a disabled image is skipped", {550, 550}, "Panel"},
        {"a text with raycast target is hit", {610, 310}, "Caption"},
        {"the edge counts as inside", {100, 100}, "Panel"},
        {"outside every element", {50, 50}, ""},
        {"not under a canvas", {1550, 850}, ""},
        {"the higher sorting order wins over scene order", {1050, 100}, "Popup"},
        {"a lower canvas where the higher has nothing", {950, 100}, "Wide"},
    };
    for (const Case& c : cases) EXPECT_EQ(HitName(c.point), c.hit) << c.what;
}

TEST_F(UIHitTest, InactiveCanvasAndMovedElementsAreFollowed) {
    // With the popup gone, the point that used to hit it falls through to the canvas below.
    scene.Find("Overlay")->SetActive(false);
    EXPECT_EQ(HitName({1050, 100}), "Wide");
    // A tween moves ButtonB away: the hit follows the transform.
    scene.Find("Canvas/Panel/ButtonB")->localPosition({0, 300, 0});
    // The button moved up by 300 and now covers 250..450 x 550..650. Its old place belongs to
    // ButtonA, and 300,560 finds it in the new one.
    EXPECT_EQ(HitName({300, 260}), "ButtonA");
    EXPECT_EQ(HitName({300, 560}), "ButtonB");
}

// --- Buttons through pointer routing ----------------------------------------

struct PressCase {
    const char* what;
    // The defaults describe a working button and no expected event, so a case names just what
    // differs. Designated initialisers have to follow the order of these fields.
    Vector2 down = {};
    std::vector<Vector2> moves = {};
    bool interactable = true;
    bool objectActive = true;
    bool buttonEnabled = true;
    int clicks = 0;
    int swipeStarts = 0;
};

void PrintTo(const PressCase& c, std::ostream* os) { *os << c.what; }

class UIButtonPress : public UIScene, public ::testing::WithParamInterface<PressCase> {};

TEST_P(UIButtonPress, ClicksOnlyOnADownAndUpOnAnInteractableButton) {
    const PressCase& c = GetParam();
    GameObject* play = Picture(canvas, "Play", {800, 400, 300, 100});  // 800..1100 x 400..500
    // Lies over the button and has no handler, so a tap on it reaches the button by way of the
    // parent.
    Picture(play, "Icon", {10, 10, 40, 40});                            // 810..850 x 410..450
    auto* button = play->AddComponent<Button>();
    button->targetGraphic = play->GetComponent<Image>();
    button->interactable = c.interactable;
    // Disables the component alone; the object and its image stay and can still be hit.
    button->SetEnabled(c.buttonEnabled);
    play->SetActive(c.objectActive);
    int clicks = 0;
    button->onClick.Add([&] { ++clicks; });
    UIInput& input = UIInput::For(scene);
    int swipeStarts = 0;
    // Connected before the press, and counted to tell apart a press the UI has taken from one that
    // went to the field, since neither need click.
    input.gestures().onSwipeStart.Add([&](const Gesture&) { ++swipeStarts; });

    input.Down(c.down);
    for (Vector2 m : c.moves) input.Move(m);
    input.Up();
    EXPECT_EQ(clicks, c.clicks);
    EXPECT_EQ(swipeStarts, c.swipeStarts);
    EXPECT_EQ(input.gestures().touchCount(), 0);
    EXPECT_TRUE(Log::Lines().empty());
}

// A click needs both the down and the up on the button: sliding off to x 1300, past its edge at
// 1100, loses it, and so does coming from 500. The wobble still clicks because nothing here takes
// drags, unlike a button inside a list. A button that is not interactable still covers the field,
// so dragging from it starts no swipe; with the object inactive, nothing is hit and the press
// swipes.
INSTANTIATE_TEST_SUITE_P(
    UIButton, UIButtonPress,
    ::testing::Values(PressCase{.what = "tap", .down = {900, 450}, .clicks = 1},
                      PressCase{.what = "tap on its icon", .down = {820, 420}, .clicks = 1},
                      PressCase{.what = "wobble past the drag threshold and lift on it",
                                .down = {900, 450},
                                .moves = {{905, 452}, {930, 470}},
                                .clicks = 1},
                      PressCase{.what = "slide off and lift outside", .down = {900, 450}, .moves = {{1300, 450}}},
                      PressCase{.what = "not interactable", .down = {900, 450}, .interactable = false},
                      PressCase{.what = "not interactable, still no swipe",
                                .down = {900, 450},
                                .moves = {{700, 300}},
                                .interactable = false},
                      PressCase{.what = "button component disabled", .down = {900, 450}, .buttonEnabled = false},
                      PressCase{.what = "object inactive: the press swipes",
                                .down = {900, 450},
                                .moves = {{910, 450}},
                                .objectActive = false,
                                .swipeStarts = 1},
                      PressCase{.what = "press outside, slide onto it and lift",
                                .down = {500, 450},
                                .moves = {{900, 450}},
                                .swipeStarts = 1},
                      PressCase{.what = "press outside without moving", .down = {500, 450}}),
    [](const auto& info) { return TestName(info.param.what); });

}  // namespace
}  // namespace zp
