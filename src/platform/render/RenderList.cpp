/*
 * Keeps a scene's running renderers, particle systems and lights in dense arrays that can be
 * joined and left in constant time. Each component stores its own index in renderSlot_, with -1
 * meaning it is in no list, and Add and Remove keep that index and the array in step. The four
 * lists share one serial counter.
 */
#include "platform/render/RenderList.h"

#include <memory>
#include <typeinfo>

#include "platform/core/Scene.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/PointLight.h"

namespace zp {
namespace {

// Room for a battle of thousands of shapes from the start: joining in play
// allocates nothing.
constexpr std::size_t kReserved = 8192;

template <typename T>
void Add(std::vector<RenderList::Entry<T>>& list, T& component, std::int32_t& slot, std::uint32_t& serial) {
    // Joining twice is harmless: the entry keeps its place and serial.
    if (slot >= 0) return;
    slot = static_cast<std::int32_t>(list.size());
    list.push_back({&component, serial++});
    if (serial == 0) serial = 1;  // 0 stays "no entry" for readers
}

template <typename T>
void Remove(std::vector<RenderList::Entry<T>>& list, std::int32_t& slot, std::int32_t T::*slotOf) {
    if (slot < 0) return;
    const auto index = static_cast<std::size_t>(slot);
    // Leaving slot 1 of 4 copies entry 3 into place 1 and sets that component's slot to 1. The
    // moved entry keeps its serial, which differs from the one that was there.
    if (index + 1 < list.size()) {
        list[index] = list.back();
        list[index].component->*slotOf = slot;
    }
    list.pop_back();
    slot = -1;
}

}  // namespace

RenderList& RenderList::For(Scene& scene) {
    if (RenderList* list = scene.FindService<RenderList>()) return *list;
    return scene.AddService(std::make_unique<RenderList>());
}

RenderList* RenderList::Find(const Scene& scene) { return scene.FindService<RenderList>(); }

RenderList::RenderList() {
    shapes_.reserve(kReserved);
    models_.reserve(kReserved / 8);
    particles_.reserve(kReserved / 8);
    pointLights_.reserve(64);
}

void RenderList::Join(MeshRenderer& renderer) {
    // Compares the exact type, and Leave must choose by the same test, since a slot only has
    // meaning within the list it was given for.
    const bool model = typeid(renderer) == typeid(SkinnedMeshRenderer);
    Add(model ? models_ : shapes_, renderer, renderer.renderSlot_, nextSerial_);
}

void RenderList::Leave(MeshRenderer& renderer) {
    const bool model = typeid(renderer) == typeid(SkinnedMeshRenderer);
    Remove(model ? models_ : shapes_, renderer.renderSlot_, &MeshRenderer::renderSlot_);
}

void RenderList::Join(ParticleSystem& system) { Add(particles_, system, system.renderSlot_, nextSerial_); }

void RenderList::Leave(ParticleSystem& system) {
    Remove(particles_, system.renderSlot_, &ParticleSystem::renderSlot_);
}

}  // namespace zp

namespace zp {

void RenderList::Join(PointLight& light) { Add(pointLights_, light, light.renderSlot_, nextSerial_); }

void RenderList::Leave(PointLight& light) { Remove(pointLights_, light.renderSlot_, &PointLight::renderSlot_); }

}  // namespace zp
