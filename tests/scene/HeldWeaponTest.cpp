#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "data/GameData.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Button.h"
#include "player/Player.h"
#include "platform/render/ParticleSystem.h"
#include "player/Weapon.h"
#include "presentation/WeaponRecoil.h"
#include "scene/SurfaceTextures.h"
#include "support/GameFixture.h"

namespace zp {
namespace {

// A battle on level 3 (the waves start at once) on the real scene, the
// starting rifle in hand.
class HeldWeapon : public testing::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        PlayerInfo info(101, 0, 3, 0, 0, 1007, false, false, true, 0);
        info.guidance.startGame = true;
        save.store().Set(GameData::PlayerString, info);
        Random::Seed(5);
        Start();
        scene->Find("Canvas/UIManager/StartPanel/WeaponSelect/UIButtons/startGame")->GetComponent<Button>()->Press();
        player = Player::Instance;
        Frames(60);
    }

    Player* player = nullptr;
};

// Every lit shape of every weapon carries a painted surface laid on the
// shape itself: a texture laid by world position would slide over the
// weapon as the camera sways. None casts a shadow (it would fall out of sight).
TEST_F(HeldWeapon, EveryWeaponIsPaintedOnItsOwnShapes) {
    ASSERT_EQ(player->weaponModels.size(), 19u);
    for (const Ref<Weapon>& weapon : player->weaponModels) {
        GameObject* look = weapon->gameObject()->Find("look");
        ASSERT_NE(look, nullptr) << weapon->id;
        std::vector<MeshRenderer*> shapes;
        look->GetComponentsInChildren(shapes, true);
        std::set<int> surfaces;
        for (const MeshRenderer* shape : shapes) {
            EXPECT_FALSE(shape->castShadows) << weapon->id << " " << shape->gameObject()->name;
            const Material* m = shape->sharedMaterial.get();
            ASSERT_NE(m, nullptr);
            if (m->shader == "Unlit" || m->shader == "MuzzleFlash") continue;  // glass, the flash
            EXPECT_EQ(m->shader, "Surface") << weapon->id << " " << shape->gameObject()->name;
            EXPECT_EQ(m->GetFloat("_Mode"), 3.0f) << weapon->id << " " << shape->gameObject()->name;
            surfaces.insert(static_cast<int>(m->GetFloat("_Surface")));
        }
        EXPECT_GE(shapes.size(), 5u) << weapon->id;
        EXPECT_TRUE(surfaces.count(static_cast<int>(Surface::GunMetal))) << weapon->id;
        EXPECT_GE(surfaces.size(), 3u) << weapon->id << ": steel, metal and a grip";
    }
}

Weapon* ModelOf(const Player& player, int id) {
    for (const Ref<Weapon>& weapon : player.weaponModels) {
        if (weapon->id == id) return weapon.Get();
    }
    return nullptr;
}

// One shot of each kind, the raise of taking it in hand over: the shotgun
// tips up the most, then the handgun, the rifle, and the rotary gun least;
// each is back at rest within a third of a second.
TEST_F(HeldWeapon, AShotKicksEachKindByItsWeightAndItSettles) {
    float last = 1e9f;
    for (int id : {1001, 1014, 1007, 2001}) {
        Weapon* weapon = ModelOf(*player, id);
        ASSERT_NE(weapon, nullptr) << id;
        if (weapon->allBulletCount == 0) weapon->allBulletCount = 10;  // armed as the catalogue arms the held ones
        weapon->gameObject()->SetActive(true);
        Frames(30);  // in hand
        GameObject* look = weapon->gameObject()->Find("look");
        ASSERT_EQ(look->localRotation(), Quaternion::Identity()) << id;
        weapon->muzzles.back()->Play();
        Frames(1);
        const Vector3 muzzle = look->localRotation() * Vector3::Forward();
        const float tip = muzzle.y;  // how far up the muzzle points
        EXPECT_GT(tip, 0.0f) << id;
        EXPECT_LT(tip, last) << id << " kicks harder than the one before";
        EXPECT_LT(look->localPosition().z, 0.0f) << id << " not driven back";
        last = tip;
        Frames(20);
        EXPECT_EQ(look->localRotation(), Quaternion::Identity()) << id;
        EXPECT_EQ(look->localPosition(), Vector3::Zero()) << id;
        weapon->gameObject()->SetActive(false);
    }
}

// The game has no reload: the energy bar runs empty, stands still for a
// second and refills. The rifle goes down while it cannot fire and comes
// back up when it can, and a full bar never lowers it.
TEST_F(HeldWeapon, TheRifleDipsWhileItsBarIsEmptyAndComesBackWhenItCanFire) {
    Weapon* rifle = player->GetCurWeapon();
    ASSERT_EQ(rifle->id, 1007);
    auto* motion = rifle->gameObject()->GetComponent<WeaponRecoil>();
    GameObject* look = rifle->gameObject()->Find("look");
    ASSERT_TRUE(motion && look);
    for (int i = 0; i < 60; ++i) {
        Frames(1);
        ASSERT_EQ(motion->dip(), 0.0f);
    }
    ASSERT_EQ(look->localPosition(), Vector3::Zero());

    // The state the last shot leaves.
    rifle->curBulletCount = 0;
    rifle->EnergyFill(0.0f);
    Frames(30);
    EXPECT_EQ(motion->dip(), 1.0f);
    EXPECT_LT(look->localPosition().y, -0.05f);
    int frames = 30;
    for (;;) {
        Frames(1);
        ++frames;
        if (rifle->curBulletCount > 0 || frames >= 600) break;
        ASSERT_EQ(motion->dip(), 1.0f) << "frame " << frames;
    }
    EXPECT_GT(frames, 60);  // the bar stands still a second first
    Frames(20);
    EXPECT_EQ(motion->dip(), 0.0f);
    EXPECT_EQ(look->localPosition(), Vector3::Zero());
    EXPECT_EQ(look->localRotation(), Quaternion::Identity());
}

}  // namespace
}  // namespace zp
