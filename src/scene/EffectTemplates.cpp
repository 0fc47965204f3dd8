/*
 * Builds the recipes for the short-lived things a battle shows: portal, hit and death bursts,
 * blood stain and coin. Each is a name and a function that fills a fresh root with particles,
 * discs or game components, and Make wraps the two into a template that can be run again and
 * again. Where DrawsBodies says so, the blood effects gain extra parts on top of their plain ones.
 */
#include "scene/EffectTemplates.h"

#include <string>

#include "economy/Coin.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "presentation/Spin.h"
#include "scene/ArtSwitch.h"
#include "scene/BloodLooks.h"
#include "scene/ParticleBursts.h"
#include "scene/WallSplash.h"
#include "zombies/Bloodstain.h"

namespace zp {
namespace {

// The wrapper creates the root before it calls `fill`, so a filler only adds parts and never has
// to name or parent the object. Both arguments are copied into the recipe, which outlives this
// call.
Template Make(std::string name, std::function<void(Scene&, GameObject*)> fill) {
    return Template{name, [name, fill](Scene& scene, GameObject* parent) {
                        GameObject* root = scene.CreateObject(name, parent);
                        fill(scene, root);
                        return root;
                    }};
}

}  // namespace

std::vector<Template> EffectTemplates() {
    std::vector<Template> templates;
    templates.push_back(Make("effect_ruchang", [](Scene&, GameObject* root) {
        GameObject* ring = root->CreateChild("k");
        auto* particles = ring->AddComponent<ParticleSystem>();
        particles->playOnAwake = false;
        particles->loop = true;
        particles->duration = 2.0f;
        // At 60 a second and lives of at most 1 second, about 60 particles are alive at once, half
        // the cap below.
        particles->emissionRate = 60;
        particles->maxParticles = 120;
        particles->ReserveParticles();
        particles->startColor = Color{0.45f, 0.2f, 0.9f, 0.9f};
        particles->startSpeed = ParticleRange(1.5f, 3.0f);
        particles->startSize = ParticleRange(0.15f, 0.35f);
        particles->startLifetime = ParticleRange(0.6f, 1.0f);
        particles->shape = ParticleShape{EmitterShape::Cone, 0.8f, 10.0f};
        ring->localEulerAngles({-90, 0, 0});  // the cone's forward points up
        auto* disc = root->AddComponent<MeshRenderer>();
        disc->mesh = MeshKind::Cylinder;
        disc->shapeScale = {1.6f, 0.02f, 1.6f};
        disc->castShadows = false;
        disc->sharedMaterial = Material::Create("Portal", "Unlit");
        disc->sharedMaterial->color(Color{0.35f, 0.1f, 0.7f, 1.0f});
    }));
    templates.push_back(Make("hit_02", [](Scene&, GameObject* root) {
        Burst(root, Color{0.7f, 0.05f, 0.05f, 1.0f}, 12, 3.0f, 0.12f, 0.35f);
        // Asked each time a copy is built, not when the list of templates is made.
        if (DrawsBodies()) AddBloodSpray(*root);
    }));
    templates.push_back(Make("effect_sui01", [](Scene&, GameObject* root) {
        Burst(root, Color{0.45f, 0.05f, 0.05f, 1.0f}, 30, 4.0f, 0.25f, 0.8f)->gravityModifier = 0.6f;
        if (DrawsBodies()) AddHeadBurst(*root, false);
    }));
    templates.push_back(Make("effect_xuehen", [](Scene&, GameObject* root) {
        auto* stain = root->AddComponent<MeshRenderer>();
        stain->mesh = MeshKind::Cylinder;
        // Flat, and wider one way than the other, so the stain is an oval and not a circle.
        stain->shapeScale = {1.4f, 0.01f, 1.1f};
        // The stain is placed half a unit up; its disc lies on the ground below.
        stain->shapeOffset = {0.0f, -0.49f, 0.0f};
        stain->castShadows = false;
        stain->sharedMaterial = Material::Create("Bloodstain", "Standard");
        stain->sharedMaterial->color(Color{0.35f, 0.02f, 0.02f, 1.0f});
        root->AddComponent<Bloodstain>()->delayeTime = 3.0f;
        if (DrawsBodies()) {
            // Takes the same 3 seconds as delayeTime above; change the two together or they no
            // longer agree.
            AddStainSplash(*root, *stain, 3.0f);
            AddWallSplash(*root);  // after the splash: the stain's fade tints it too
        }
    }));
    templates.push_back(Make("effect_jituishouji", [](Scene&, GameObject* root) {
        Burst(root, Color{0.3f, 0.7f, 1.0f, 1.0f}, 16, 4.0f, 0.15f, 0.4f);
    }));
    templates.push_back(Make("CoinEffect", [](Scene&, GameObject* root) {
        // On the layer "Prop", so a shot sends it on its way at once.
        root->layer("Prop");
        root->AddComponent<Coin>();
        // The collider sits on the root and not on the turning face, so the spin below never moves
        // it.
        Collider::AddSphere(*root, 0.45f);
        // A gold disc facing the camera, turning about the vertical.
        GameObject* face = root->CreateChild("face");
        auto* spin = face->AddComponent<Spin>();
        spin->degreesPerSecond = 180.0f;
        auto* coin = face->AddComponent<MeshRenderer>();
        coin->mesh = MeshKind::Cylinder;
        coin->shapeScale = {0.7f, 0.06f, 0.7f};
        // A cylinder's flat ends point up and down; the quarter turn about x makes them face along
        // z.
        coin->shapeRotation = Quaternion::Euler({90, 0, 0});
        coin->sharedMaterial = Material::Create("Coin", "Standard");
        coin->sharedMaterial->color(Color{1.0f, 0.8f, 0.15f, 1.0f});
        // A child of the face, so it turns with the coin. It is narrower but thicker, 0.07 against
        // 0.06, so its ends stand out of the coin's surfaces instead of being buried in them.
        auto* rim = face->CreateChild("rim")->AddComponent<MeshRenderer>();
        rim->mesh = MeshKind::Cylinder;
        rim->shapeScale = {0.5f, 0.07f, 0.5f};
        rim->shapeRotation = Quaternion::Euler({90, 0, 0});
        rim->sharedMaterial = Material::Create("CoinMark", "Unlit");
        rim->sharedMaterial->color(Color{1.0f, 0.92f, 0.45f, 1.0f});
        auto* glint = Burst(root, Color{1.0f, 0.9f, 0.4f, 1.0f}, 12, 1.5f, 0.15f, 0.5f);
        // The glint starts by itself when a coin comes into play, unlike the portal's ring, which
        // has to be started.
        glint->playOnAwake = true;
    }));
    return templates;
}

}  // namespace zp
