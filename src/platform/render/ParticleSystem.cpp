/*
 * Runs a particle effect on the CPU: each Update ages and moves the live particles, then emits the
 * new ones owed for the elapsed time. Live particles fill the front of a fixed buffer, indices 0
 * to count_ - 1, so emission appends at count_ and a death moves the last one into the gap.
 * PlaySelf, Simulate and outside callers reach EmitOne through Emit, or straight from Simulate
 * once Emit has sized the buffer and seeded the generator. The random draws come from one private
 * sequence, so their order decides how an effect looks.
 */
#include "platform/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/render/RenderList.h"

namespace zp {

// Visits systems at every depth below this object, not this one itself. Callers therefore pass
// actions that leave children alone (PlaySelf, or false for withChildren), otherwise deeper
// systems would be acted on repeatedly.
template <typename F>
void ParticleSystem::ForEachChildSystem(F&& action) const {
    const GameObject* object = gameObject();
    if (!object) return;
    // Depth first over the children's objects, active or not; no list is built.
    auto visit = [&action](const GameObject* node, auto& self) -> void {
        for (std::size_t i = 0; i < node->childCount(); ++i) {
            GameObject* child = node->GetChild(i);
            // Skipping a destroyed child also skips everything beneath it.
            if (child->destroyed()) continue;
            if (ParticleSystem* system = child->GetComponent<ParticleSystem>()) action(*system);
            self(child, self);
        }
    };
    visit(object, visit);
}

void ParticleSystem::Play(bool withChildren) {
    PlaySelf();
    if (withChildren) ForEachChildSystem([](ParticleSystem& child) { child.PlaySelf(); });
}

void ParticleSystem::Stop(bool withChildren, bool clear) {
    awakePending_ = false;
    emitting_ = false;
    if (clear) count_ = 0;
    // With particles still alive playing_ stays set, so Simulate keeps moving them and clears the
    // flag once the last has died.
    if (count_ == 0) playing_ = false;
    if (withChildren) ForEachChildSystem([clear](ParticleSystem& child) { child.Stop(false, clear); });
}

void ParticleSystem::Clear(bool withChildren) {
    count_ = 0;
    if (!emitting_) playing_ = false;
    if (withChildren) ForEachChildSystem([](ParticleSystem& child) { child.Clear(false); });
}

void ParticleSystem::ReserveParticles() {
    const std::size_t capacity = static_cast<std::size_t>(std::max(0, maxParticles));
    // A changed maxParticles takes effect at the next Emit. Shrinking drops the particles at the
    // tail, and count_ is lowered to match so it never passes the buffer's end.
    if (particles_.size() != capacity) {
        particles_.resize(capacity);
        count_ = std::min(count_, capacity);
    }
}

void ParticleSystem::Emit(int count) {
    ReserveParticles();
    // Seeds only on first use or when randomSeed has changed, so a replay continues the sequence
    // and looks different from the play before it.
    if (!seeded_ || seededWith_ != randomSeed) {
        rngState_ = randomSeed;
        seededWith_ = randomSeed;
        seeded_ = true;
    }
    // A count of 0 emits nothing, but the buffer and seed above are still prepared; PlaySelf
    // relies on this when burstCount is 0 and only the rate emits.
    for (int i = 0; i < count; ++i) EmitOne();
    if (count_ > 0) playing_ = true;
}

bool ParticleSystem::IsAlive(bool withChildren) const {
    bool alive = emitting_ || count_ > 0;
    if (withChildren && !alive) {
        ForEachChildSystem([&alive](const ParticleSystem& child) { alive = alive || child.IsAlive(false); });
    }
    return alive;
}

Vector3 ParticleSystem::ToWorld(const Particle& particle) const {
    if (simulationSpace == SimulationSpace::World || !gameObject()) return particle.position;
    return gameObject()->TransformPoint(particle.position);
}

void ParticleSystem::OnEnable() {
    awakePending_ = playOnAwake;
    RenderList::For(scene()).Join(*this);
}

void ParticleSystem::OnDisable() {
    RenderList::For(scene()).Leave(*this);
    awakePending_ = false;
    // The particles are dropped but the buffer keeps its size, so enabling the system again does
    // not need a new one.
    count_ = 0;
    emitting_ = false;
    playing_ = false;
}

void ParticleSystem::Update() {
    // playOnAwake is read again here, so clearing it between activation and the first Update
    // cancels the pending start.
    if (awakePending_ && playOnAwake) PlaySelf();
    awakePending_ = false;
    const Time& t = scene().time();
    Simulate((useUnscaledTime ? t.unscaledDeltaTime : t.deltaTime) * simulationSpeed);
}

void ParticleSystem::PlaySelf() {
    awakePending_ = false;
    elapsed_ = 0.0f;
    emitDebt_ = 0.0f;
    emitting_ = true;
    playing_ = true;
    Emit(burstCount);
}

void ParticleSystem::Simulate(float seconds) {
    // Written as a negated comparison so that a NaN step is turned away along with zero and
    // negative ones.
    if (!playing_ || !(seconds > 0.0f)) return;

    Vector3 gravity = Vector3::Up() * (-kGravity * gravityModifier);
    // Local particles keep their velocity in the object's axes, so world down is turned into those
    // axes; otherwise they would fall sideways under a tilted object.
    if (simulationSpace == SimulationSpace::Local && gameObject()) gravity = gameObject()->rotation().Inverse() * gravity;

    for (std::size_t i = 0; i < count_;) {
        Particle& p = particles_[i];
        p.age += seconds;
        if (p.age >= p.lifetime) {
            // The last live particle takes this place and i stays put, so the moved one is still
            // stepped this frame. The order of particles is not kept.
            p = particles_[--count_];
            continue;
        }
        p.velocity += gravity * seconds;
        p.position += p.velocity * seconds;
        const float life = p.age / p.lifetime;
        p.size = p.startSize * (1.0f + (endSizeScale - 1.0f) * life);
        if (colorOverLifetime) p.color = Color::Lerp(p.startColor, endColor, life);
        ++i;
    }

    float remaining = seconds;
    // Splits the step at cycle ends. With duration 1, elapsed_ 0.9 and a looping step of 0.25, the
    // first pass uses 0.1, restarts the cycle and emits the burst; the second uses the remaining
    // 0.15.
    while (emitting_ && remaining > 0.0f) {
        if (loop && duration <= 0.0f) {
            // No cycles to count: emit on the rate alone.
            elapsed_ += remaining;
            emitDebt_ += emissionRate * remaining;
            remaining = 0.0f;
        } else {
            const float cycleLeft = std::max(0.0f, duration - elapsed_);
            const float step = std::min(remaining, cycleLeft);
            // Landing on duration exactly keeps rounding in the sum from leaving elapsed_ just
            // short of the end of the cycle.
            elapsed_ = step == cycleLeft ? duration : elapsed_ + step;
            emitDebt_ += emissionRate * step;
            remaining -= step;
        }
        // Debt is paid even when the buffer is full, so missed particles are lost rather than
        // released in a rush later. The fraction carries over: 2.5 owed emits two and keeps 0.5.
        for (; emitDebt_ >= 1.0f; emitDebt_ -= 1.0f) EmitOne();
        if (duration > 0.0f && elapsed_ >= duration) {
            if (loop) {
                elapsed_ = 0.0f;
                Emit(burstCount);
            } else {
                emitting_ = false;
            }
        } else if (duration <= 0.0f && !loop) {
            // No duration and no loop: only the burst from PlaySelf goes out.
            emitting_ = false;
        }
    }
    if (!emitting_ && count_ == 0) playing_ = false;
}

void ParticleSystem::EmitOne() {
    if (count_ >= particles_.size()) return;

    Vector3 position;
    Vector3 direction;
    switch (shape.kind) {
        case EmitterShape::Point:
            direction = RandomUnitVector();
            break;
        case EmitterShape::Sphere:
            direction = RandomUnitVector();
            // The cube root spreads positions evenly through the volume: a draw of 0.125 gives
            // half the radius, which encloses an eighth of the sphere.
            position = direction * (shape.radius * std::cbrt(NextFloat()));
            break;
        case EmitterShape::Cone: {
            const float angle = std::clamp(shape.angle, 0.0f, 90.0f) * kDeg2Rad;
            // Drawing the cosine evenly between cos(angle) and 1 covers the cap evenly; drawing
            // the angle itself would crowd directions around the axis.
            const float cosTheta = 1.0f - NextFloat() * (1.0f - std::cos(angle));
            const float sinTheta = std::sqrt(std::max(0.0f, 1.0f - cosTheta * cosTheta));
            const float phi = 2.0f * kPi * NextFloat();
            direction = {sinTheta * std::cos(phi), sinTheta * std::sin(phi), cosTheta};
            // The square root does the same for the disc: a draw of 0.25 gives half the radius,
            // which encloses a quarter of the area.
            const float r = shape.radius * std::sqrt(NextFloat());
            const float psi = 2.0f * kPi * NextFloat();
            position = {r * std::cos(psi), r * std::sin(psi), 0.0f};
            break;
        }
    }

    Particle& p = particles_[count_++];
    const float speed = Draw(startSpeed);
    if (simulationSpace == SimulationSpace::World && gameObject()) {
        p.position = gameObject()->TransformPoint(position);
        // Only the rotation is applied, so the object's scale moves the starting point but does
        // not change the speed.
        p.velocity = gameObject()->rotation() * direction * speed;
    } else {
        p.position = position;
        p.velocity = direction * speed;
    }
    p.age = 0.0f;
    // A lifetime of 0 is allowed: Simulate removes such a particle before it divides age by
    // lifetime.
    p.lifetime = std::max(0.0f, Draw(startLifetime));
    p.startSize = Draw(startSize);
    p.size = p.startSize;
    p.startColor = startColor;
    p.color = startColor;
}

float ParticleSystem::NextFloat() {
    // SplitMix64: small, fast and the same on every platform.
    std::uint64_t z = (rngState_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    z ^= z >> 31;
    // Keeps the top 24 bits, as many as a float holds exactly, so the largest result is just below
    // 1 and never rounds up to it.
    return static_cast<float>(z >> 40) * (1.0f / 16777216.0f);
}

float ParticleSystem::Draw(ParticleRange range) {
    // A fixed value uses no random number, so turning one into a range shifts all later draws.
    if (range.max <= range.min) return range.min;
    return range.min + (range.max - range.min) * NextFloat();
}

// An even height z with an even angle around the axis gives directions spread evenly over the
// sphere, without bunching at the poles.
Vector3 ParticleSystem::RandomUnitVector() {
    const float z = 2.0f * NextFloat() - 1.0f;
    const float phi = 2.0f * kPi * NextFloat();
    const float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
    return {r * std::cos(phi), r * std::sin(phi), z};
}

}  // namespace zp
