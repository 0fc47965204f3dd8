#include "scene/CasingEjector.h"

#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "scene/Shapes.h"

namespace zp {
namespace {

constexpr float kGravity = 9.81f;
constexpr float kSpinDegreesPerSecond = 1400.0f;
constexpr Color kBrass{0.85f, 0.62f, 0.22f, 1.0f};

}  // namespace

void CasingEjector::Awake() {
    // In the world, not on the weapon: a thrown casing no longer follows the aim.
    root_ = scene().CreateObject("Casings");
    static const std::shared_ptr<Material> brass = Paint("Brass", kBrass);
    for (int i = 0; i < kCasings; ++i) {
        GameObject* object = root_->CreateChild("casing" + std::to_string(i));
        Shape(object, "brass", MeshKind::Cylinder, {}, {0.014f, 0.018f, 0.014f}, brass, Shadow::None);
        object->SetActive(false);
        casings_[static_cast<std::size_t>(i)].object = object;
    }
}

void CasingEjector::OnDisable() {
    // Put away with the weapon: its casings go with it.
    for (Casing& c : casings_) {
        c.age = kLife;
        if (GameObject* object = c.object.Get()) object->SetActive(false);
    }
    watch_ = {};
}

void CasingEjector::OnDestroy() {
    if (GameObject* root = root_.Get()) scene().Destroy(root);
}

int CasingEjector::flying() const {
    int n = 0;
    for (const Casing& c : casings_) n += c.age < kLife ? 1 : 0;
    return n;
}

void CasingEjector::LateUpdate() {
    const float seconds = scene().time().deltaTime;
    if (seconds <= 0.0f) return;  // paused: the casings hang where they are
    if (watch_.Shot(trigger.Get())) Throw();
    for (Casing& c : casings_) Fly(c, seconds);
}

void CasingEjector::Throw() {
    GameObject* from = port.Get() ? port.Get() : gameObject();
    Casing& c = casings_[static_cast<std::size_t>(next_)];
    next_ = (next_ + 1) % kCasings;
    ++shots_;
    GameObject* object = c.object.Get();
    if (!object) return;
    // Out to the right and up, a little back towards the eye; each of five
    // throws a little different, from the count of shots.
    const float vary = static_cast<float>(shots_ % 5) / 4.0f;
    c.velocity = from->right() * (0.7f + 0.3f * vary) + Vector3::Up() * (1.1f + 0.3f * (1.0f - vary)) -
                 from->forward() * (0.1f + 0.1f * vary);
    c.spinAxis = (from->forward() + from->up() * (0.4f * vary)).Normalized();
    c.age = 0;
    object->position(from->position());
    object->rotation(from->rotation() * Quaternion::Euler({0, 0, 90}));  // lying across the weapon
    object->SetActive(true);
}

void CasingEjector::Fly(Casing& c, float seconds) {
    if (c.age >= kLife) return;
    GameObject* object = c.object.Get();
    if (!object) return;
    c.age += seconds;
    if (c.age >= kLife) {
        object->SetActive(false);
        return;
    }
    c.velocity = c.velocity - Vector3::Up() * (kGravity * seconds);
    object->position(object->position() + c.velocity * seconds);
    object->rotation(Quaternion::AngleAxis(kSpinDegreesPerSecond * seconds, c.spinAxis) * object->rotation());
}

}  // namespace zp
