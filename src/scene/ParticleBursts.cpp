/*
 * Sets up a particle system that fires `count` particles once and then emits nothing more; speed,
 * size and life are random within a range whose top is the value passed in.
 */
#include "scene/ParticleBursts.h"

#include "platform/core/GameObject.h"

namespace zp {

ParticleSystem* Burst(GameObject* object, Color color, int count, float speed, float size, float life,
                      BurstSpread spread) {
    auto* particles = object->AddComponent<ParticleSystem>();
    particles->loop = false;
    particles->duration = 0.1f;
    particles->emissionRate = 0;
    particles->burstCount = count;
    particles->maxParticles = count;
    particles->startColor = color;
    // With speed 9 and slowest 0.4, particles start at speeds from 3.6 to 9.
    particles->startSpeed = ParticleRange(speed * spread.slowest, speed);
    particles->startSize = ParticleRange(size * 0.6f, size);
    particles->startLifetime = ParticleRange(life * 0.6f, life);
    particles->shape = ParticleShape{EmitterShape::Sphere, spread.radius, 25.0f};
    particles->colorOverLifetime = true;
    particles->endColor = Color{color.r, color.g, color.b, 0.0f};
    // Pools make their copies ahead; their first burst then allocates nothing.
    particles->ReserveParticles();
    return particles;
}

}  // namespace zp
