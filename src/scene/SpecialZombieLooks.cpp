/*
 * Dresses a zombie as one of its special kinds: each Dress function sets tuning fields on the
 * zombie's component, hangs shapes, particles or colliders under it, and stores pointers to the
 * parts in the zombie's own fields where it has a field for them. The functions do not depend on
 * each other; they share the small helpers in the unnamed namespace. Parts hung under ModelOf
 * follow the drawn model, the rest hang from the root. Heights multiplied by h grow with the
 * model, bare numbers stay fixed.
 */
#include "scene/SpecialZombieLooks.h"

#include <cmath>
#include <memory>
#include <string>

#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "presentation/Spin.h"
#include "props/Shield.h"
#include "scene/Shapes.h"
#include "zombies/BuffComponent.h"
#include "zombies/CoinZombie.h"
#include "zombies/FlameZombie.h"
#include "zombies/RestoreZombie.h"
#include "zombies/ShieldZombie.h"
#include "zombies/SpeedChangeZombie.h"
#include "zombies/TeleportZombie.h"
#include "zombies/ThrowingZombie.h"

namespace zp {
namespace {

constexpr Color kGold{1.0f, 0.82f, 0.2f, 1.0f};

// A flat disc lying on the ground under the zombie.
MeshRenderer* GroundDisc(GameObject* parent, const std::string& name, float radius, Color color) {
    // The scale is a diameter, so a radius of 0.8 gives a disc 1.6 across. The small lift keeps it
    // from sharing a plane with the ground.
    MeshRenderer* disc = Shape(parent, name, MeshKind::Cylinder, {0, 0.04f, 0}, {radius * 2, 0.02f, radius * 2},
                               Paint(name, color, "Transparent"));
    disc->castShadows = false;
    return disc;
}

// Callers fill this by position, so a field inserted or moved here shifts their values without an
// error wherever the types still convert.
struct Emission {
    Color color;
    float rate = 20;      // per second; 0 for a burst
    int burst = 0;
    float speed = 0.5f;
    float size = 0.2f;
    float life = 0.7f;
    float radius = 0.4f;
    float rise = 0.0f;    // upward pull, in gravities
    bool loop = true;
    bool playOnAwake = true;
};

ParticleSystem* Particles(GameObject* parent, const std::string& name, Vector3 position, const Emission& e) {
    GameObject* object = parent->CreateChild(name);
    object->localPosition(position);
    auto* p = object->AddComponent<ParticleSystem>();
    p->loop = e.loop;
    p->playOnAwake = e.playOnAwake;
    // A burst gets a short run of its own; for a looping system this is just the length of one
    // cycle.
    p->duration = e.loop ? 1.0f : 0.6f;
    p->emissionRate = e.rate;
    p->burstCount = e.burst;
    p->startColor = e.color;
    // The values in Emission are upper bounds. A speed of 3 gives particles between 1.5 and 3, a
    // size of 0.3 between 0.18 and 0.3.
    p->startSpeed = ParticleRange(e.speed * 0.5f, e.speed);
    p->startSize = ParticleRange(e.size * 0.6f, e.size);
    p->startLifetime = ParticleRange(e.life * 0.6f, e.life);
    p->shape = ParticleShape{EmitterShape::Sphere, e.radius, 25.0f};
    // Gravity pulls down, so the sign is flipped: a rise of 0.25 lifts the particles with a
    // quarter of gravity.
    p->gravityModifier = -e.rise;
    p->colorOverLifetime = true;
    // The same colour at zero alpha, so particles fade out without changing hue.
    p->endColor = Color{e.color.r, e.color.g, e.color.b, 0.0f};
    // Room for the steady count, rate times longest life, plus a margin: 70 a second living 0.45 s
    // gives 31 + 8 = 39. A burst gets twice its size, so a second one fits while the first is
    // still fading.
    p->maxParticles = e.burst > 0 ? e.burst * 2 : static_cast<int>(e.rate * e.life) + 8;
    return p;
}

// Falls back to the zombie's root when it has no mesh renderer, so callers can hang parts on the
// result either way.
GameObject* ModelOf(Zombie& zombie) { return zombie.meshRenderer ? zombie.meshRenderer->gameObject() : zombie.gameObject(); }

// Without a default case, a compiler that checks enum switches can point out a type that has no
// colour. White is left for a value that matches no case.
Color AuraColor(BuffZombie::BuffType type) {
    switch (type) {
        case BuffZombie::BuffType::AcceleratedBuff:
            return {0.2f, 0.8f, 1.0f, 1.0f};
        case BuffZombie::BuffType::InvincibleBuff:
            return {1.0f, 0.8f, 0.25f, 1.0f};
        case BuffZombie::BuffType::InvisibleBuff:
            return {0.7f, 0.45f, 1.0f, 1.0f};
    }
    return Color::White();
}

}  // namespace

// Both effects are single bursts that neither loop nor play on awake, so they stay silent until
// something plays them. They are appended to lists, so dressing the same zombie twice would add a
// second pair.
GameObject* DressTeleporter(TeleportZombie& zombie, float) {
    GameObject* root = zombie.gameObject();
    // Points from just in front of the spawn areas down to the fourth at z = 19.
    zombie.rect = Rect{-7.0f, 20.0f, 14.0f, 10.0f};
    zombie.waitMoveTime = 1.0f;
    zombie.waitShowTime = 0.3f;
    const Color violet{0.55f, 0.3f, 1.0f, 1.0f};
    zombie.hideParticleSystems.push_back(Particles(
        root, "hideEffect", {0, 1.0f, 0}, Emission{violet, 0, 36, 3.0f, 0.25f, 0.5f, 0.5f, 0.0f, false, false}));
    zombie.showParticleSystems.push_back(Particles(
        root, "showEffect", {0, 1.0f, 0}, Emission{{0.8f, 0.7f, 1.0f, 1.0f}, 0, 36, 2.0f, 0.25f, 0.8f, 0.9f, 0.3f, false, false}));
    return root;
}

GameObject* DressThrower(ThrowingZombie& zombie, float h) {
    zombie.attackCD = 4.0f;
    // The bottle in the raised right hand, shown while it throws.
    GameObject* bomb = ModelOf(zombie)->CreateChild("gasbomb");
    bomb->localPosition({0.42f, 1.55f * h, 0.3f});
    Shape(bomb, "bottle", MeshKind::Cylinder, {}, {0.16f, 0.3f, 0.16f}, Paint("GasBottle", {0.35f, 0.85f, 0.3f}));
    Shape(bomb, "cork", MeshKind::Cylinder, {0, 0.19f, 0}, {0.07f, 0.08f, 0.07f}, Paint("GasCork", {0.5f, 0.35f, 0.2f}));
    // The template starts with the bottle hidden; the pointer below lets the zombie bring it out.
    bomb->SetActive(false);
    zombie.gasbomb = bomb;
    return zombie.gameObject();
}

GameObject* DressHealer(RestoreZombie& zombie, float h) {
    GameObject* root = zombie.gameObject();
    zombie.restoreTime = 4.0f;
    GameObject* box = ModelOf(zombie)->CreateChild("medicineBox");
    box->localPosition({0, 1.2f * h, -0.3f});
    Shape(box, "case", MeshKind::Box, {}, {0.42f, 0.34f, 0.16f}, Paint("MedicineBox", {0.95f, 0.95f, 0.95f}));
    auto red = Paint("MedicineCross", {0.85f, 0.1f, 0.1f}, "Unlit");
    // The case is 0.16 deep, so its back face lies at z = -0.08. Bars 0.01 thick centred at -0.085
    // rest exactly on that face. Change the case's depth and this offset must follow.
    Shape(box, "crossV", MeshKind::Box, {0, 0, -0.085f}, {0.08f, 0.24f, 0.01f}, red);
    Shape(box, "crossH", MeshKind::Box, {0, 0, -0.085f}, {0.24f, 0.08f, 0.01f}, red);
    zombie.medicineBox = box;
    // The ring has an object of its own, so it can be switched without touching the pulse, which
    // hangs from the root.
    GameObject* aura = root->CreateChild("restoreEffect");
    GroundDisc(aura, "healRing", 0.8f, {0.3f, 1.0f, 0.4f, 0.3f});
    zombie.restoreEffect = aura;
    // A green pulse rising around it while it heals.
    zombie.particleSystems.push_back(Particles(root, "healPulse", {0, 0.9f, 0},
                                               Emission{{0.35f, 1.0f, 0.45f, 1.0f}, 0, 18, 1.2f, 0.22f, 0.8f, 0.55f,
                                                        0.15f, false, false}));
    return root;
}

GameObject* DressShieldCarrier(ShieldZombie& zombie, float h) {
    GameObject* root = zombie.gameObject();
    // Held in front of the body (the model faces its local +z); the head
    // stays open above it.
    GameObject* object = root->CreateChild("Shield");
    object->layer("Prop");
    object->localPosition({0, 0.95f * h, 0.55f});
    // These are half the plate's width and height (1.0 by 1.1), with a little more depth than half
    // its 0.1. Keep them in step with both plates below.
    Collider::AddBox(*object, {0.5f, 0.55f, 0.06f});
    auto* shield = object->AddComponent<Shield>();
    GameObject* intact = object->CreateChild("nomarl");
    Shape(intact, "plate", MeshKind::Box, {}, {1.0f, 1.1f, 0.1f}, Paint("ShieldPlate", {0.45f, 0.55f, 0.7f}));
    Shape(intact, "boss", MeshKind::Sphere, {0, 0, 0.06f}, {0.3f, 0.3f, 0.12f}, Paint("ShieldBoss", {0.8f, 0.8f, 0.85f}));
    // This plate fills the same space as the intact one, so only one of the two should be active
    // at a time; the intact one starts.
    GameObject* hit = object->CreateChild("hurt");
    Shape(hit, "plate", MeshKind::Box, {}, {1.0f, 1.1f, 0.1f}, Paint("ShieldHit", {0.9f, 0.45f, 0.35f}));
    hit->SetActive(false);
    shield->nomarl = intact;
    shield->hurt = hit;
    zombie.shield = shield;
    return root;
}

GameObject* DressSprinter(SpeedChangeZombie& zombie, float) {
    // Longer than the wave director's longest idle (2 s + 2 s in the first
    // area), so it is crawling when it breaks into its run.
    zombie.waitTime = 5.0f;
    GameObject* trail = zombie.gameObject()->CreateChild("addSpeedEffect");
    // Loops once started but does not start by itself. The zombie is given the parent object, not
    // the particle system.
    Particles(trail, "trail", {0, 0.9f, 0},
              Emission{{1.0f, 0.15f, 0.1f, 0.9f}, 70, 0, 0.15f, 0.3f, 0.45f, 0.35f, 0.0f, true, false});
    zombie.addSpeedEffect = trail;
    return zombie.gameObject();
}

GameObject* DressFlameZombie(FlameZombie& zombie, float h) {
    GameObject* root = zombie.gameObject();
    // Both flames leave loop and playOnAwake at their defaults, so it burns from the start. The
    // fields hold objects, hence the step from system to gameObject.
    zombie.flameBodyEffect =
        Particles(root, "flameBodyEffect", {0, 1.0f * h, 0},
                  Emission{{1.0f, 0.45f, 0.08f, 0.9f}, 45, 0, 0.6f, 0.3f, 0.6f, 0.45f, 0.25f})->gameObject();
    zombie.flameHeadEffect =
        Particles(root, "flameHeadEffect", {0, 1.85f * h, 0},
                  Emission{{1.0f, 0.8f, 0.2f, 0.9f}, 30, 0, 0.8f, 0.25f, 0.5f, 0.2f, 0.35f})->gameObject();
    return root;
}

GameObject* DressCoinZombie(CoinZombie& zombie, float h) {
    GameObject* model = ModelOf(zombie);
    auto gold = Paint("CoinGold", kGold);
    Shape(model, "coinBag", MeshKind::Sphere, {0, 1.1f * h, -0.3f}, {0.45f, 0.5f, 0.35f}, gold);
    MeshRenderer* medal = Shape(model, "medal", MeshKind::Cylinder, {0, 1.25f * h, 0.18f}, {0.26f, 0.04f, 0.26f}, gold);
    // The cylinder stands upright by default; a quarter turn about x makes its flat face look
    // forward from the chest.
    medal->shapeRotation = Quaternion::Euler({90, 0, 0});
    Particles(model, "goldGlint", {0, 1.2f * h, 0}, Emission{{1.0f, 0.9f, 0.35f, 1.0f}, 12, 0, 0.3f, 0.14f, 0.8f, 0.5f, 0.05f});
    return zombie.gameObject();
}

GameObject* DressAuraCarrier(BuffZombie& zombie, BuffZombie::BuffType type, float) {
    GameObject* root = zombie.gameObject();
    zombie.buffType = type;
    GameObject* aura = root->CreateChild("Aura");
    aura->layer("Effect");
    // Uses the same radius as the disc and the beads, so the drawn edge tells the reach. With its
    // centre 1 above the ground, the sphere meets the ground at about 3.87, just inside the drawn
    // 4.
    Collider::AddSphere(*aura, kAuraRadius, {0, 1.0f, 0}, true);
    BuffComponent* component = nullptr;
    // Every type needs a case here: component starts null and is dereferenced right after the
    // switch. InvisibleBuff is the type served by DefenseBuffComponent.
    switch (type) {
        case BuffZombie::BuffType::AcceleratedBuff:
            component = aura->AddComponent<SpeedUpBuffComponent>();
            break;
        case BuffZombie::BuffType::InvincibleBuff:
            component = aura->AddComponent<InvincibleBuffComponent>();
            break;
        case BuffZombie::BuffType::InvisibleBuff:
            component = aura->AddComponent<DefenseBuffComponent>();
            break;
    }
    component->zombie = &zombie;
    zombie.buffObject = aura;
    // The reach on the ground, and a ring of glowing beads turning at its edge.
    const Color c = AuraColor(type);
    GroundDisc(aura, "reach", kAuraRadius, {c.r, c.g, c.b, 0.16f});
    GameObject* ring = aura->CreateChild("ring");
    // Only the ring turns, not the disc or the collider. At 40 degrees a second a full turn takes
    // 9 s.
    ring->AddComponent<Spin>()->degreesPerSecond = 40.0f;
    auto glow = Paint(std::string("AuraGlow") + BuffTypeName(type), c, "Unlit");
    constexpr int kBeads = 18;
    for (int i = 0; i < kBeads; ++i) {
        // Eighteen beads stand 20 degrees apart: bead 0 at x = 4, bead 9 opposite at x = -4. The
        // loop stops before a full circle, so no bead doubles the first.
        const float angle = 6.2831853f * static_cast<float>(i) / kBeads;
        MeshRenderer* bead = Shape(ring, "bead", MeshKind::Sphere,
                                   {kAuraRadius * std::cos(angle), 0.12f, kAuraRadius * std::sin(angle)},
                                   {0.16f, 0.16f, 0.16f}, glow);
        bead->castShadows = false;
    }
    return root;
}

}  // namespace zp
