/*
 * Builds blood effects out of child objects: particle systems for sprays and bursts, flat
 * cylinders for the drops around a stain. Particles share one static material and stains another.
 * A stain also gets a component that ages with game time and writes one alpha to its own renderer
 * and its direct children's.
 */
#include "scene/BloodLooks.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "scene/ArtHash.h"
#include "scene/ParticleBursts.h"

namespace zp {
namespace {

constexpr Color kBlood{0.55f, 0.03f, 0.03f, 1.0f};
constexpr Color kDark{0.3f, 0.01f, 0.02f, 1.0f};

ParticleSystem* Drops(GameObject& object, const char* name, Color color, int count, float speed, float size,
                      float life, float gravity) {
    GameObject* child = object.CreateChild(name);
    ParticleSystem* p = Burst(child, color, count, speed, size, life, BurstSpread{0.05f, 0.3f});
    p->gravityModifier = gravity;
    p->endSizeScale = 0.6f;
    // Blended by alpha, not added: blood darkens what is behind it.
    static const std::shared_ptr<Material> blended = [] {
        auto m = Material::Create("BloodDrops", "Transparent");
        return m;
    }();
    // Shared by the sprays and bursts alike, so a change to this material shows in each of them;
    // their colours differ through the particle systems instead.
    p->material = blended;
    return p;
}

}  // namespace

void AddBloodSpray(GameObject& object) {
    Drops(object, "drops", kBlood, 18, 3.5f, 0.07f, 0.55f, 1.0f);
    Drops(object, "mist", Color{0.6f, 0.05f, 0.05f, 0.5f}, 6, 0.8f, 0.35f, 0.3f, 0.0f);
}

void AddHeadBurst(GameObject& object, bool onCall) {
    ParticleSystem* chunks = Drops(object, "chunks", kDark, 14, 4.5f, 0.13f, 0.9f, 1.4f);
    ParticleSystem* drops = Drops(object, "burstDrops", kBlood, 36, 5.5f, 0.07f, 0.8f, 1.2f);
    ParticleSystem* mist = Drops(object, "burstMist", Color{0.65f, 0.05f, 0.05f, 0.55f}, 10, 1.2f, 0.6f, 0.5f, 0.0f);
    // Set on each of the three, so that a burst built for a call stays still until PlayBurst.
    for (ParticleSystem* p : {chunks, drops, mist}) p->playOnAwake = !onCall;
}

void PlayBurst(GameObject& object) {
    for (std::size_t i = 0; i < object.childCount(); ++i) {
        // Plays whatever particle systems sit directly under the object, whoever added them;
        // deeper ones are not reached.
        if (auto* p = object.GetChild(i)->GetComponent<ParticleSystem>()) p->Play();
    }
}

void AddStainSplash(GameObject& stain, MeshRenderer& main, float seconds) {
    static const std::shared_ptr<Material> wet = [] {
        auto m = Material::Create("BloodSplash", "Transparent");
        m->color(Color{0.38f, 0.02f, 0.02f, 0.92f});
        return m;
    }();
    main.sharedMaterial = wet;
    // Drops thrown round the main splash, the same for every stain (no random numbers).
    for (std::uint32_t i = 0; i < 6; ++i) {
        // Each drop starts a sixth of a turn after the last, drop 3 at about 3.14, before its hash
        // is added.
        const float angle = 6.2832f * (static_cast<float>(i) + Hash01(77, i)) / 6.0f;
        const float reach = 0.7f + 0.5f * Hash01(78, i);
        const float size = 0.12f + 0.22f * Hash01(79, i);
        GameObject* drop = stain.CreateChild("drop" + std::to_string(i));
        drop->localPosition({std::cos(angle) * reach, -0.49f, std::sin(angle) * reach * 0.8f});
        auto* r = drop->AddComponent<MeshRenderer>();
        r->mesh = MeshKind::Cylinder;
        r->shapeScale = {size, 0.008f, size * 0.8f};
        r->castShadows = false;
        r->sharedMaterial = wet;
    }
    stain.AddComponent<StainFade>()->seconds = seconds;
}

void StainFade::OnEnable() {
    age_ = 0;
    // Writes the tint at once, so a reused stain doesn't appear with the faded alpha of its last
    // use.
    Update();
}

void StainFade::Update() {
    age_ += scene().time().deltaTime;
    // With 3 seconds the quotient stays above 1 until age 2, is 0.5 at 2.5 and 0 at 3. It divides
    // by `seconds`, which must be above zero.
    const float left = std::clamp((seconds - age_) / (seconds / 3.0f), 0.0f, 1.0f);
    const Color tint{1.0f, 1.0f, 1.0f, left};
    if (auto* own = gameObject()->GetComponent<MeshRenderer>()) own->color = tint;
    for (std::size_t i = 0; i < gameObject()->childCount(); ++i) {
        if (auto* r = gameObject()->GetChild(i)->GetComponent<MeshRenderer>()) r->color = tint;
    }
}

}  // namespace zp
