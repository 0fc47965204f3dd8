#include "scene/CasingEjector.h"

#include <gtest/gtest.h>

#include <set>

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/render/ParticleSystem.h"
#include "support/AllocationCounter.h"
#include "support/FreshRun.h"

namespace zp {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

// A held rifle as the window builds one: the muzzle burst, the port on the
// right of the receiver and the ejector watching the burst.
class CasingEjectorTest : public ::testing::Test {
protected:
    void SetUp() override {
        scene.Build([this] {
            weapon = scene.CreateObject("Weapon");
            weapon->SetActive(false);
            weapon->localPosition({0.3f, 1.5f, 0.7f});
            burst = weapon->CreateChild("shootPosition")->AddComponent<ParticleSystem>();
            burst->playOnAwake = false;
            burst->loop = false;
            burst->duration = 0.05f;
            burst->burstCount = 4;
            burst->maxParticles = 4;
            burst->ReserveParticles();
            port = weapon->CreateChild("ejectionPort");
            port->localPosition({0.05f, 0.02f, 0});
            ejector = weapon->AddComponent<CasingEjector>();
            ejector->trigger = burst;
            ejector->port = port;
        });
        weapon->SetActive(true);
        scene.Tick(kFrame);
    }
    void Shoot() {
        burst->Play();
        scene.Tick(kFrame);
    }
    GameObject* Flying() const {
        for (int i = 0; i < CasingEjector::kCasings; ++i) {
            if (ejector->casing(i)->activeSelf()) return ejector->casing(i);
        }
        return nullptr;
    }

    testing::FreshRun run;
    Scene scene;
    GameObject* weapon = nullptr;
    GameObject* port = nullptr;
    ParticleSystem* burst = nullptr;
    CasingEjector* ejector = nullptr;
};

// Thrown out to the right and up, it tumbles, falls below the port and is
// gone when its life is over.
TEST_F(CasingEjectorTest, AShotThrowsACasingRightThatTumblesFallsAndEnds) {
    ASSERT_EQ(ejector->flying(), 0);
    Shoot();
    ASSERT_EQ(ejector->flying(), 1);
    GameObject* casing = Flying();
    ASSERT_NE(casing, nullptr);
    const Vector3 from = port->position();
    const Quaternion turned = casing->rotation();
    for (int i = 0; i < 10; ++i) scene.Tick(kFrame);
    EXPECT_GT(casing->position().x, from.x + 0.08f);  // to the right
    EXPECT_GT(casing->position().y, from.y);          // first up
    EXPECT_NE(casing->rotation(), turned);            // tumbling
    for (int i = 0; i < 25; ++i) scene.Tick(kFrame);
    EXPECT_LT(casing->position().y, from.y);  // then falling
    for (int i = 0; i < 10; ++i) scene.Tick(kFrame);
    EXPECT_EQ(ejector->flying(), 0);
    EXPECT_FALSE(casing->activeSelf());
}

// A fast rifle shooting on and on takes the casings in turn: never more
// than the few made at the start, and a shot allocates nothing.
TEST_F(CasingEjectorTest, ShotAfterShotReusesTheSameFewCasingsAndAllocatesNothing) {
    std::set<GameObject*> made;
    for (int i = 0; i < CasingEjector::kCasings; ++i) made.insert(ejector->casing(i));
    for (int i = 0; i < 2 * CasingEjector::kCasings; ++i) Shoot();  // the particles and casings warmed up
    const std::size_t before = ZpTestAllocationCount();
    for (int i = 0; i < 3 * CasingEjector::kCasings; ++i) {
        Shoot();
        EXPECT_LE(ejector->flying(), CasingEjector::kCasings);
        EXPECT_TRUE(made.count(Flying()) == 1);
    }
    EXPECT_EQ(ZpTestAllocationCount() - before, 0u);
    EXPECT_EQ(ejector->flying(), CasingEjector::kCasings);
}

TEST_F(CasingEjectorTest, PutAwayTheWeaponTakesItsCasingsWithIt) {
    Shoot();
    ASSERT_EQ(ejector->flying(), 1);
    weapon->SetActive(false);
    EXPECT_EQ(ejector->flying(), 0);
    EXPECT_EQ(Flying(), nullptr);
}

}  // namespace
}  // namespace zp
