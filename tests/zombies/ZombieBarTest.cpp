// A zombie's hit point bar: its colour, the copy it shows, how it follows the
// head and goes, and the half event.
#include <gtest/gtest.h>

#include "zombies/ZombieFixture.h"

namespace zp {
namespace {

using namespace testing;  // the zombie fixture and its stand-ins

TEST_F(ZombieTest, BarColourFollowsTheQuality) {
    for (int quality = 1; quality <= 16; ++quality) {
        SCOPED_TRACE(quality);
        Zombie* zombie = Spawn(100, quality);
        // A zombie gets its bar with the first damage, so a fresh one must have none, even when
        // its pool copy had one in the round before.
        EXPECT_FALSE(zombie->hpSlider);
        Hit(*zombie, *MakeBullet(9), false);
        ASSERT_TRUE(zombie->hpSlider);
        GameObject* bar = zombie->hpSlider->gameObject();
        const bool violet = quality == 3 || quality == 13 || quality == 14 || quality == 15;
        EXPECT_EQ(bar->name, violet ? "VioletHP" : "RedHP");
        EXPECT_EQ(bar->parent(), hpContent);
        EXPECT_TRUE(bar->activeSelf());
        EXPECT_FLOAT_EQ(zombie->hpSlider->value(), 0.91f);
        // Held on its own because the zombie lets go of its bar at death. The assertion after the
        // tick needs it to tell a bar put away from one destroyed.
        Ref<GameObject> kept(bar);
        zombie->CurHP(0);
        EXPECT_FALSE(zombie->hpSlider);
        scene.Tick(kStep);
        // Gone from the field at death: hidden and out of the bars' container
        // (kept for the next zombie hurt).
        ASSERT_TRUE(kept);
        EXPECT_FALSE(kept->activeInHierarchy());
        EXPECT_NE(kept->parent(), hpContent);
    }
}

TEST_F(ZombieTest, ABarMadeAheadIsTheOneTheFirstDamageShows) {
    ui->KeepHPBars(ui->redHP, 2);
    // The number is a level to fill up to, not an amount to add: 2 and then 1 leave two bars, not
    // three.
    ui->KeepHPBars(ui->redHP, 1);  // two are kept already
    GameObject* kept = ui->gameObject()->Find("KeptHPBars");
    ASSERT_NE(kept, nullptr);
    ASSERT_EQ(kept->childCount(), 2u);
    EXPECT_FALSE(kept->activeSelf());
    const GameObject* ahead[] = {kept->GetChild(0), kept->GetChild(1)};
    Zombie* zombie = Spawn(100);
    Hit(*zombie, *MakeBullet(9), false);
    ASSERT_TRUE(zombie->hpSlider);
    GameObject* bar = zombie->hpSlider->gameObject();
    // Which of the two is taken is left open. That one of them is, and that one stays behind,
    // shows that no new bar was built.
    EXPECT_TRUE(bar == ahead[0] || bar == ahead[1]);
    EXPECT_EQ(bar->parent(), hpContent);
    EXPECT_TRUE(bar->activeInHierarchy());
    EXPECT_FLOAT_EQ(zombie->hpSlider->value(), 0.91f);
    EXPECT_EQ(kept->childCount(), 1u);
}

TEST_F(ZombieTest, ABarKeptFromADeadZombieStartsFullAndFollowsItsNewZombie) {
    // The first dies low on hit points, its bar drawn where it stood.
    Zombie* first = Spawn(100);
    // Leaves 20 of 100, so a value of 0.2 kept from this life would be told from the 0.91 expected
    // of the second zombie.
    Hit(*first, *MakeBullet(80), false);
    scene.Tick(kStep);
    // Fetched while the first zombie lives, as its hpSlider is empty after its death.
    Slider* slider = first->hpSlider.Get();
    ASSERT_NE(slider, nullptr);
    GameObject* bar = slider->gameObject();
    first->CurHP(0);
    scene.Tick(kStep);

    // A bar of the other colour is never handed out for it, one of the same is.
    Zombie* violet = Spawn(100, 3, kSpawn + Vector3(6, 0, 0));
    Hit(*violet, *MakeBullet(5), false);
    ASSERT_TRUE(violet->hpSlider);
    EXPECT_NE(violet->hpSlider->gameObject(), bar);
    EXPECT_EQ(violet->hpSlider->gameObject()->name, "VioletHP");

    // Joins the container while the kept bar is out of it. The bar must come back behind it in the
    // order of children, where later ones are drawn on top.
    GameObject* other = hpContent->CreateChild("OtherBadge");
    Zombie* second = Spawn(100, 1, kSpawn + Vector3(-6, 0, 4));
    second->SetActionType(ActionType::Walk);
    Hit(*second, *MakeBullet(9), false);
    ASSERT_EQ(second->hpSlider.Get(), slider) << "the kept bar is taken again";
    EXPECT_TRUE(bar->activeInHierarchy());
    EXPECT_FLOAT_EQ(slider->value(), 0.91f) << "its own hit points, not the first zombie's";
    EXPECT_EQ(bar->parent(), hpContent);
    EXPECT_EQ(bar->GetSiblingIndex(), static_cast<int>(hpContent->childCount()) - 1)
        << "drawn over what was there before, as a new bar would be";
    EXPECT_LT(other->GetSiblingIndex(), bar->GetSiblingIndex());
    auto* rect = bar->GetComponent<RectTransform>();
    for (int i = 0; i < 5; ++i) {
        scene.Tick(kStep);
        const Vector3 head =
            ScreenProjection::Of(*Camera::Main()).WorldToScreenPoint(second->zombieHead->gameObject()->position());
        // The bar sits 50 above the head on the screen. The zombie walks during these ticks, so a
        // place left from the first zombie or set just once would drift off.
        EXPECT_NEAR(rect->ScreenPosition().x, head.x, 1e-2f);
        EXPECT_NEAR(rect->ScreenPosition().y, head.y + 50.0f, 1e-2f);
    }
}

TEST_F(ZombieTest, BarFollowsTheHeadAndGoesWithinTwoSecondsOfTheLastDamage) {
    Zombie* zombie = Spawn(100);
    zombie->SetActionType(ActionType::Walk);
    Run(0.5f);
    SpyBullet* bullet = MakeBullet(9);
    Hit(*zombie, *bullet, false);
    Slider* slider = zombie->hpSlider.Get();
    ASSERT_NE(slider, nullptr);
    auto* rect = slider->gameObject()->GetComponent<RectTransform>();
    for (int i = 0; i < 10; ++i) {
        scene.Tick(kStep);
        const Vector3 head = ScreenProjection::Of(*Camera::Main())
                                 .WorldToScreenPoint(zombie->zombieHead->gameObject()->position());
        const Vector2 at = rect->ScreenPosition();
        EXPECT_NEAR(at.x, head.x, 1e-2f);
        EXPECT_NEAR(at.y, head.y + 50.0f, 1e-2f);
    }
    // Shown for at most two seconds after each damage.
    for (int round = 0; round < 3; ++round) {
        // The hits leave 82, 73 and 64 points, after the 91 of the first one above.
        SCOPED_TRACE(round);
        Hit(*zombie, *bullet, false);
        EXPECT_EQ(zombie->hpSlider.Get(), slider) << "the bar is reused";
        EXPECT_TRUE(slider->gameObject()->activeSelf());
        EXPECT_FLOAT_EQ(slider->value(), static_cast<float>(zombie->CurHP()) / 100.0f);
        float shown = 0;
        // Counts how long the bar stays on; the 3 s limit ends the loop for a bar that never goes.
        while (slider->gameObject()->activeSelf() && shown < 3.0f) {
            scene.Tick(kStep);
            shown += kStep;
        }
        // Half a step makes up for the rounding of the summed steps without letting a whole extra
        // step through.
        EXPECT_LE(shown, 2.0f + kStep / 2);
        // A pause with the bar hidden, so the next hit has to show it again and start its two
        // seconds anew.
        Run(0.3f);
    }
}

TEST_F(ZombieTest, HalfEventOnEveryUpdateAtOrBelowHalf) {
    Zombie* zombie = Spawn(100);
    int halves = 0;
    zombie->halfEvent.Add([&] { ++halves; });
    // Each pair holds the hit points to set and the running count after it. 50 is still half, the
    // second 49 counts although nothing changed, and 80 adds nothing but lets 10 count again.
    const std::pair<int, int> steps[] = {{51, 0}, {50, 1}, {49, 2}, {49, 3}, {80, 3}, {10, 4}};
    for (auto [hp, expected] : steps) {
        zombie->CurHP(hp);
        EXPECT_EQ(halves, expected) << hp;
    }
    // Hits report every time once the zombie is down to half.
    SpyBullet* bullet = MakeBullet(1);
    // The zombie has 10 points left, so hits of 1 leave 9, 8 and 7: all below half and none
    // deadly.
    for (int i = 1; i <= 3; ++i) {
        Hit(*zombie, *bullet, false);
        EXPECT_EQ(halves, 4 + i);
    }
}

}  // namespace
}  // namespace zp
