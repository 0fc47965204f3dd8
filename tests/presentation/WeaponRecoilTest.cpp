/*
 * Runs a weapon in a small scene frame by frame and checks how its recoil component moves the
 * shapes. A test fires by playing the muzzle burst, makes the weapon dip through the dry callback,
 * and has it raised by switching the object off and on. After some ticks it reads kick(), dip() or
 * pose() beside the part's local position, the body's shape offset and the flash. Tests that let a
 * motion run out compare the shapes with the places SetUp gave them, so a motion that leaves them
 * slightly off fails.
 */
#include <random>

#include <gtest/gtest.h>

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "presentation/WeaponRecoil.h"
#include "support/FreshRun.h"

namespace zp {
namespace {

// The tick counts in the tests stand for times: a motion of 0.3 s takes 18 ticks, so a test that
// waits for its end runs a little longer than that.
constexpr float kFrame = 1.0f / 60.0f;

// A weapon as the scene builds one: a body shape on the weapon's object, a
// part, the muzzle point with its burst and the flash sprite.
class WeaponRecoilTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The weapon is inactive while it is put together, so the recoil has its trigger, body,
        // parts and flash before the object is first switched on. The tick at the end of SetUp
        // gives it one frame at rest before a test starts.
        scene.Build([this] {
            weapon = scene.CreateObject("Weapon");
            weapon->SetActive(false);
            weapon->localPosition({0.3f, -0.3f, 0.7f});
            body = weapon->AddComponent<MeshRenderer>();
            body->shapeOffset = {0, 0, -0.1f};
            part = weapon->CreateChild("barrel");
            part->localPosition({0, 0.02f, 0.4f});
            part->AddComponent<MeshRenderer>();
            muzzle = weapon->CreateChild("shootPosition");
            muzzle->localPosition({0, 0, 0.5f});
            burst = muzzle->CreateChild("muzzle")->AddComponent<ParticleSystem>();
            // With no play on awake and no loop, switching the weapon on fires nothing and each
            // Play() stands for one shot.
            burst->playOnAwake = false;
            burst->loop = false;
            burst->duration = 0.05f;
            burst->burstCount = 4;
            burst->maxParticles = 4;
            flashLook = Material::Create("flash", "MuzzleFlash");
            flash = muzzle->CreateChild("muzzleFlash")->AddComponent<MeshRenderer>();
            flash->sharedMaterial = flashLook;
            flash->drawShape = false;
            recoil = weapon->AddComponent<WeaponRecoil>();
            recoil->trigger = burst;
            recoil->body = body;
            recoil->parts.emplace_back(part);
            recoil->flash = flash;
            // The recoil gets a plain pointer here; the fixture's shared_ptr keeps the material
            // alive beside it.
            recoil->flashLook = flashLook.get();
        });
        weapon->SetActive(true);
        scene.Tick(kFrame);
    }

    // Members are built in this order and destroyed in reverse, so the run is there before the
    // scene and outlasts it. The raw pointers below own nothing and are filled in by SetUp.
    testing::FreshRun run;
    Scene scene;
    GameObject* weapon = nullptr;
    GameObject* part = nullptr;
    GameObject* muzzle = nullptr;
    MeshRenderer* body = nullptr;
    MeshRenderer* flash = nullptr;
    ParticleSystem* burst = nullptr;
    std::shared_ptr<Material> flashLook;
    WeaponRecoil* recoil = nullptr;
};

TEST_F(WeaponRecoilTest, AShotKicksTheShapesAndShowsTheFlashButMovesNothingTheBattleReads) {
    // World positions, taken before the shot: the kick may show on the part and the body, but
    // these two must compare equal afterwards.
    const Vector3 muzzleAt = muzzle->position();
    const Vector3 weaponAt = weapon->position();
    ASSERT_FALSE(flash->drawShape);

    burst->Play();
    scene.Tick(kFrame);
    EXPECT_GT(recoil->kick(), 0.5f);
    EXPECT_LT(part->localPosition().z, 0.4f);  // back towards the player
    EXPECT_GT(part->localPosition().y, 0.02f);  // and tipped up
    EXPECT_LT(body->shapeOffset.z, -0.1f);
    EXPECT_TRUE(flash->drawShape);
    EXPECT_EQ(muzzle->position(), muzzleAt);
    EXPECT_EQ(weapon->position(), weaponAt);

    // The flash is gone within a few frames; the kick springs back to rest.
    for (int i = 0; i < 4; ++i) scene.Tick(kFrame);
    EXPECT_FALSE(flash->drawShape);
    // With the ticks above this makes 15 since the shot, or 0.25 s, by which time the kick has to
    // be exactly zero.
    for (int i = 0; i < 10; ++i) scene.Tick(kFrame);
    EXPECT_EQ(recoil->kick(), 0.0f);
    EXPECT_EQ(part->localPosition(), (Vector3{0, 0.02f, 0.4f}));
    EXPECT_EQ(body->shapeOffset, (Vector3{0, 0, -0.1f}));
}

TEST_F(WeaponRecoilTest, EveryShotTurnsTheFlashAnewAndAFastGunKeepsKicking) {
    float last = flashLook->GetFloat("_Style", -1.0f);
    for (int shot = 0; shot < 6; ++shot) {
        burst->Play();  // a rotary gun plays its burst every frame
        scene.Tick(kFrame);
        EXPECT_GT(recoil->kick(), 0.5f) << "shot " << shot;
        EXPECT_TRUE(flash->drawShape);
        const float turn = flashLook->GetFloat("_Style", -1.0f);
        // Each style is compared only with the one before it, so an earlier value may come back,
        // but never twice running.
        EXPECT_NE(turn, last) << "shot " << shot;
        last = turn;
    }
}

TEST_F(WeaponRecoilTest, PutAwayMidKickItRestsAndComesBackAtRest) {
    burst->Play();
    scene.Tick(kFrame);
    ASSERT_GT(recoil->kick(), 0.0f);
    weapon->SetActive(false);
    // There is no tick between switching off and this check: the shapes must go back as part of
    // the switching off, not in the next frame.
    EXPECT_EQ(part->localPosition(), (Vector3{0, 0.02f, 0.4f}));
    EXPECT_FALSE(flash->drawShape);
    weapon->SetActive(true);
    scene.Tick(kFrame);
    EXPECT_EQ(recoil->kick(), 0.0f);
    EXPECT_EQ(part->localPosition(), (Vector3{0, 0.02f, 0.4f}));
}

// A kick that turns the weapon about its grip, as the scene sets them.
void KickLikeAShotgun(WeaponRecoil& recoil) {
    recoil.kickBack = 0.09f;
    recoil.kickUp = 0.03f;
    recoil.kickPitch = 14.0f;
    recoil.kickSeconds = 0.3f;
    // The part rests at z 0.4, which is 0.6 ahead of this point, and the body at z -0.1, only 0.1
    // ahead. A turn of 14 degrees therefore lifts the part by about 0.145 and the body by about
    // 0.024.
    recoil.pivot = {0, -0.08f, -0.2f};
}

TEST_F(WeaponRecoilTest, HundredsOfShotsAtAnyPaceLeaveTheShapesExactlyWhereTheyRest) {
    KickLikeAShotgun(*recoil);
    // The fixed seed repeats the same uneven pace on every run with a given standard library, so a
    // failure can be reproduced.
    std::mt19937 pace(11);
    for (int shot = 0; shot < 300; ++shot) {
        burst->Play();
        // At most 9 frames, or 0.15 s, pass between shots while a kick lasts 0.3 s, so every shot
        // after the first lands on a kick still under way. The limits below fail if kicks add up
        // instead of starting again.
        const int frames = std::uniform_int_distribution<int>(1, 9)(pace);
        for (int i = 0; i < frames; ++i) {
            scene.Tick(kFrame);
            ASSERT_LE(recoil->kick(), 1.0f);
            ASSERT_LE(recoil->pose().pitchUp, 14.0f) << "shot " << shot;
            // The bound is the rest position less the full kick back, less 0.1 of room for the
            // turn about the grip, which at 14 degrees draws the part back by about 0.04.
            ASSERT_GE(part->localPosition().z, 0.4f - 0.09f - 0.1f) << "shot " << shot;  // kicked, not carried off
        }
    }
    // 20 ticks are 0.33 s, just longer than the 0.3 s kick, so even the last shot has run out.
    for (int i = 0; i < 20; ++i) scene.Tick(kFrame);
    EXPECT_TRUE(recoil->pose().AtRest());
    EXPECT_EQ(part->localPosition(), (Vector3{0, 0.02f, 0.4f}));
    EXPECT_EQ(part->localRotation(), Quaternion::Identity());
    EXPECT_EQ(body->shapeOffset, (Vector3{0, 0, -0.1f}));
    EXPECT_EQ(body->shapeRotation, Quaternion::Identity());
}

// The kick turns the shapes about the grip: the muzzle end rises more
// than the grip does, and the shape tips with it.
TEST_F(WeaponRecoilTest, TheKickTipsTheMuzzleUpAboutTheGrip) {
    KickLikeAShotgun(*recoil);
    burst->Play();
    scene.Tick(kFrame);
    const Vector3 forward = part->localRotation() * Vector3::Forward();
    EXPECT_GT(forward.y, 0.1f);                                     // tipped up
    // The body rests at height 0, so its offset is already its rise; the part rests at 0.02, which
    // has to come off first.
    EXPECT_GT(part->localPosition().y - 0.02f, body->shapeOffset.y);  // the far end rises more
}

TEST_F(WeaponRecoilTest, ItDipsOnlyWhileTheBarIsDryAndComesBackToRest) {
    bool dry = false;
    // The callback reads the local flag by reference, so the test wets or dries the bar by
    // assigning dry, without touching the recoil again.
    recoil->dry = [&dry] { return dry; };
    for (int i = 0; i < 60; ++i) {
        scene.Tick(kFrame);
        ASSERT_EQ(recoil->dip(), 0.0f);
    }
    EXPECT_EQ(part->localPosition(), (Vector3{0, 0.02f, 0.4f}));

    dry = true;
    for (int i = 0; i < 30; ++i) scene.Tick(kFrame);  // half a second
    EXPECT_EQ(recoil->dip(), 1.0f);
    EXPECT_LT(part->localPosition().y, 0.02f - 0.05f);  // lowered
    EXPECT_GT(recoil->pose().roll, 10.0f);              // on its side

    dry = false;
    for (int i = 0; i < 30; ++i) scene.Tick(kFrame);
    EXPECT_EQ(recoil->dip(), 0.0f);
    EXPECT_EQ(part->localPosition(), (Vector3{0, 0.02f, 0.4f}));
    EXPECT_EQ(part->localRotation(), Quaternion::Identity());
}

TEST_F(WeaponRecoilTest, TakenInHandAgainItRisesFromBelowIntoPlace) {
    // Set before the weapon is switched off and on, because the rise starts with the switching on.
    recoil->raiseSeconds = 0.3f;
    weapon->SetActive(false);
    weapon->SetActive(true);
    EXPECT_LT(part->localPosition().y, 0.02f - 0.2f);  // out of sight below at once
    scene.Tick(kFrame);
    const float early = part->localPosition().y;
    for (int i = 0; i < 6; ++i) scene.Tick(kFrame);
    EXPECT_GT(part->localPosition().y, early);
    // 1 + 6 + 12 ticks make 19, or 0.317 s, one more than the 18 that a rise of 0.3 s needs.
    for (int i = 0; i < 12; ++i) scene.Tick(kFrame);
    EXPECT_EQ(part->localPosition(), (Vector3{0, 0.02f, 0.4f}));
    EXPECT_EQ(body->shapeOffset, (Vector3{0, 0, -0.1f}));
}

}  // namespace
}  // namespace zp
