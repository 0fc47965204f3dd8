#pragma once

// The running shapes, particle systems and point lights of a scene, in lists of their
// own: a MeshRenderer, ParticleSystem or PointLight joins as it starts running (its
// OnEnable) and leaves as it stops, so the window reads these lists instead
// of walking every object of the scene each frame. A running one's object
// and all above it are active.
//
// A leaving entry's place is taken by the last one: the order is not the
// scene's. Each entry carries a serial, new at every join, so that a reader
// keeping records of its own per place knows when a place holds another.

#include <cstdint>
#include <vector>

#include "platform/core/SceneService.h"

namespace zp {

class MeshRenderer;
class ParticleSystem;
class PointLight;
class Scene;
class SkinnedMeshRenderer;

class RenderList : public SceneService {
public:
    template <typename T>
    struct Entry {
        T* component;
        std::uint32_t serial;
    };

    // The scene's list, made on first use.
    static RenderList& For(Scene& scene);
    static RenderList* Find(const Scene& scene);

    RenderList();

    // Shapes other than models' roots.
    const std::vector<Entry<MeshRenderer>>& shapes() const { return shapes_; }
    // Models' roots (SkinnedMeshRenderer).
    const std::vector<Entry<MeshRenderer>>& models() const { return models_; }
    const std::vector<Entry<ParticleSystem>>& particleSystems() const { return particles_; }
    const std::vector<Entry<PointLight>>& pointLights() const { return pointLights_; }

    void Join(MeshRenderer& renderer);
    void Leave(MeshRenderer& renderer);
    void Join(ParticleSystem& system);
    void Leave(ParticleSystem& system);
    void Join(PointLight& light);
    void Leave(PointLight& light);

private:
    std::vector<Entry<MeshRenderer>> shapes_;
    std::vector<Entry<MeshRenderer>> models_;
    std::vector<Entry<ParticleSystem>> particles_;
    std::vector<Entry<PointLight>> pointLights_;
    std::uint32_t nextSerial_ = 1;
};

}  // namespace zp
