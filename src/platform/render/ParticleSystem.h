#pragma once

// What the renderer reads: for every active ParticleSystem, particles() gives
// the live particles, each drawn as a camera-facing quad (Mesh Quad) of side
// `size` at `position` (world space, or the system object's local space when
// simulationSpace is Local: ToWorld converts), coloured `color` and blended
// as `material` says (nothing: additive white). Nothing here draws.

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace zp {

class Material;

// A start value: fixed, or drawn uniformly in [min, max] for each particle.
struct ParticleRange {
    float min = 0;
    float max = 0;

    constexpr ParticleRange() = default;
    constexpr ParticleRange(float value) : min(value), max(value) {}
    constexpr ParticleRange(float min_, float max_) : min(min_), max(max_) {}
};

enum class EmitterShape {
    Point,   // from the object's position in every direction
    Sphere,  // from inside `radius`, outwards from the centre
    Cone,    // from a disc of `radius` across the forward axis, within `angle` degrees of forward
};

struct ParticleShape {
    EmitterShape kind = EmitterShape::Point;
    float radius = 0.0f;
    float angle = 25.0f;
};

enum class SimulationSpace {
    World,  // particles stay where they were emitted when the object moves
    Local,  // particles move with the object
};

struct Particle {
    Vector3 position;
    Vector3 velocity;
    float size = 1.0f;
    Color color;
    float age = 0.0f;  // seconds since emission
    float lifetime = 1.0f;
    float startSize = 1.0f;
    Color startColor;
};

// A particle effect: muzzle flashes, hits, portals, coin bursts, upgrades.
// Simulated in Update on game time with its own random generator, so effects
// are the same on every run and do not draw from the game's random numbers.
// Particles live in a buffer of maxParticles made at Play: running allocates
// nothing. A particle is emitted at age 0 after the existing ones have moved
// for the frame, and dies when its age reaches its lifetime.
class ParticleSystem : public Component {
public:
    static constexpr Ticks kTicks = Ticks::Update;
    float duration = 1.0f;  // seconds of emission per cycle
    bool loop = false;
    ParticleRange startLifetime = 1.0f;
    ParticleRange startSpeed = 5.0f;
    ParticleRange startSize = 1.0f;
    Color startColor = Color::White();
    float emissionRate = 10.0f;  // particles per second while emitting
    int burstCount = 0;          // particles emitted at once at the start of every cycle
    int maxParticles = 1000;
    // Plays from the start whenever the object becomes active: at its first
    // Update after that, so a pooled effect moved into place right after
    // activation emits where it was put.
    bool playOnAwake = true;
    ParticleShape shape;
    float gravityModifier = 0.0f;  // times 9.81 m/s² downwards
    SimulationSpace simulationSpace = SimulationSpace::World;
    float simulationSpeed = 1.0f;
    bool useUnscaledTime = false;
    // Over each particle's life: the colour goes to endColor (when
    // colorOverLifetime) and the size to startSize × endSizeScale.
    bool colorOverLifetime = false;
    Color endColor = Color::Clear();
    float endSizeScale = 1.0f;
    std::uint64_t randomSeed = 1;
    std::shared_ptr<Material> material;

    // Starts a cycle: the clock and emission restart, the burst goes out at
    // once; particles already alive stay. Child systems play too unless
    // withChildren is false.
    void Play(bool withChildren = true);
    // Stops emitting; live particles finish their lives (or vanish with clear).
    void Stop(bool withChildren = true, bool clear = false);
    // Removes every live particle.
    void Clear(bool withChildren = true);
    // Emits `count` particles now (within maxParticles).
    void Emit(int count);
    // Makes the buffer of maxParticles now rather than at the first Play, so
    // that a pooled copy made ahead plays without allocating.
    void ReserveParticles();

    // Emitting, or still showing particles, since the last Play (or about to
    // play on awake).
    bool isPlaying() const { return playing_ || awakePending_; }
    bool isEmitting() const { return emitting_; }
    bool IsAlive(bool withChildren = true) const;
    // Seconds into the current cycle.
    float time() const { return elapsed_; }
    std::size_t particleCount() const { return count_; }
    std::span<const Particle> particles() const { return {particles_.data(), count_}; }
    Vector3 ToWorld(const Particle& particle) const;

    static constexpr float kGravity = 9.81f;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    friend class RenderList;
    std::int32_t renderSlot_ = -1;  // place in the scene's RenderList while running
    void Simulate(float seconds);
    void EmitOne();
    float NextFloat();  // uniform in [0, 1)
    float Draw(ParticleRange range);
    Vector3 RandomUnitVector();
    void PlaySelf();
    template <typename F>
    void ForEachChildSystem(F&& action) const;

    std::vector<Particle> particles_;
    std::size_t count_ = 0;
    float elapsed_ = 0.0f;
    float emitDebt_ = 0.0f;  // fractional particles owed to the emission rate
    bool playing_ = false;
    bool emitting_ = false;
    bool awakePending_ = false;
    bool seeded_ = false;
    std::uint64_t seededWith_ = 0;
    std::uint64_t rngState_ = 0;
};

}  // namespace zp
