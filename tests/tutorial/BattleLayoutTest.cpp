// The battle screen's buttons in both layouts, with every prop held: the
// prop buttons stand clear of the other controls, and the prop guide lights
// and points at the panel where the layout put it.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "GuideFixture.h"
#include "data/GameSettings.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "props/PropTooltip.h"
#include "tutorial/NewGuidelineManager.h"

namespace zp {
namespace {

// Begins a battle in each layout with the props handed out, then reads world rectangles from the
// live scene and compares them. One test sets the prop buttons against the other controls, the
// other sets their common bounds against the guide's light and finger. The comparison here is
// strict, so rectangles that only share an edge do not overlap: x 0 to 10 beside x 10 to 20 gives
// 10 < 10, which is false.
bool Overlap(const Rect& a, const Rect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

// Smallest rectangle around all of them: {10, 20, 30, 40} and {50, 10, 20, 20} give {10, 10, 60,
// 50}. An empty list leaves the starting extremes, so the size comes out negative.
Rect Union(const std::vector<Rect>& rects) {
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    for (const Rect& r : rects) {
        x0 = std::min(x0, r.x), y0 = std::min(y0, r.y);
        x1 = std::max(x1, r.x + r.width), y1 = std::max(y1, r.y + r.height);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

class BattleLayout : public testing::GuideFixture {
protected:
    // The base teardown runs first; the reset then undoes the layout that HoldEveryProp applied.
    void TearDown() override {
        GuideFixture::TearDown();
        Settings::ResetForNewRun();
    }

    // A level-4 battle before the prop guide, every prop held.
    void HoldEveryProp(bool leftHanded) {
        GameSettings settings;
        settings.leftHanded = leftHanded;
        StartWith(4, Flags(true, true, true, false, true));
        Settings::Apply(settings);
        BeginBattle();
        PropTooltip* panel = ui->propTooltip.Get();
        // The black hole can start the prop guide by itself, so the guide already holds the battle
        // while the other five props are added.
        panel->AddBlackHoleUI();
        panel->AddFrozenUI();
        panel->AddMarshUI();
        panel->AddMolotovUI();
        panel->AddpowerGridUI();
        panel->AddCylindricalPileUI();
        Frames(2);
    }

    Rect RectOf(const std::string& path) const {
        GameObject* object = scene->Find("Canvas/UIManager/GamePanel/" + path);
        EXPECT_NE(object, nullptr) << path;
        // A missing object gives a zero rectangle at the origin, which would pass as clear of the
        // buttons; the expectation above is what fails the test.
        return object ? object->GetComponent<RectTransform>()->WorldRect() : Rect{};
    }

    std::vector<Rect> PropButtons() const {
        std::vector<Rect> out;
        for (const char* name : {"blackHoleUI", "frozenUI", "marshUI", "molotovUI", "powerGridUI", "cylindricalPileUI"}) {
            GameObject* button = scene->Find(std::string("Canvas/UIManager/GamePanel/PropTooltip/") + name);
            EXPECT_TRUE(button && button->activeInHierarchy()) << name << " holds a prop";
            // A hidden button fails the expectation but its rectangle is still returned; only a
            // missing one is left out.
            if (button) out.push_back(button->GetComponent<RectTransform>()->WorldRect());
        }
        return out;
    }
};

TEST_F(BattleLayout, ThePropButtonsStandClearOfEveryOtherControlInBothLayouts) {
    for (bool leftHanded : {false, true}) {
        SCOPED_TRACE(leftHanded ? "left-handed" : "right-handed");
        HoldEveryProp(leftHanded);
        const std::vector<Rect> props = PropButtons();
        for (const char* control :
             {"HUD/BulletsCountUI", "HUD/UIShootMode/singleButton", "HUD/rifleButton", "HUD/pistolButton",
              "HUD/shotgunButton", "HUD/killStreak/back", "HUD/gateling", "HUD/protectiveScreen", "HUD/power"}) {
            const Rect other = RectOf(control);
            for (const Rect& prop : props) {
                EXPECT_FALSE(Overlap(prop, other)) << control << " covers the prop button at " << prop.x << ", " << prop.y;
            }
        }
        // The next pass builds its own scene, so this layout's objects must not be used after
        // this.
        scene.reset();
    }
}

TEST_F(BattleLayout, ThePropGuideLightsAndPointsAtThePanelInBothLayouts) {
    for (bool leftHanded : {false, true}) {
        SCOPED_TRACE(leftHanded ? "left-handed" : "right-handed");
        HoldEveryProp(leftHanded);
        NewGuidelineManager* guide = NewGuidelineManager::Instance;
        ASSERT_EQ(guide->Step(), "prop");
        // One box around all six buttons, gaps included, so a light falling between two buttons
        // still counts as on the panel.
        const Rect panel = Union(PropButtons());
        const Image* shade = guide->guidePlane->GetComponent<Image>();
        const Vector4 light = shade->material->GetVector("_Center");
        EXPECT_TRUE(panel.Contains({light.x, light.y})) << "light at " << light.x << ", " << light.y;
        EXPECT_TRUE(panel.Contains(guide->fingerFrom->ScreenPosition())) << "the finger starts off the panel";
        // The finger is read after a frame has run, and it moves, so it need only overlap the
        // panel, while its starting point must lie inside.
        Frames(1);
        const Rect finger = guide->finger->GetComponent<RectTransform>()->WorldRect();
        EXPECT_TRUE(Overlap(finger, panel)) << "the finger sweeps from " << finger.x << ", " << finger.y;
        scene.reset();
    }
}

}  // namespace
}  // namespace zp
