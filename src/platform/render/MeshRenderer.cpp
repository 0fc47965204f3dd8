/*
 * Enters an enabled renderer in its scene's RenderList, and works out on request which material
 * and world placement its shape has. Nothing is cached, so each answer follows the current fields
 * and parent chain.
 */
#include "platform/render/MeshRenderer.h"

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/render/Material.h"
#include "platform/render/RenderList.h"

namespace zp {

void MeshRenderer::OnEnable() { RenderList::For(scene()).Join(*this); }

void MeshRenderer::OnDisable() { RenderList::For(scene()).Leave(*this); }

const Material* MeshRenderer::ActiveOverride() const {
    if (material) return material.get();
    if (!inheritOverride) return nullptr;
    // Parents without a MeshRenderer are skipped, and the nearest material found wins.
    for (GameObject* object = gameObject() ? gameObject()->parent() : nullptr; object; object = object->parent()) {
        const MeshRenderer* above = object->GetComponent<MeshRenderer>();
        if (!above) continue;
        if (above->material) return above->material.get();
        // A parent with neither a material nor inheritance shields everything below it from
        // overrides higher up.
        if (!above->inheritOverride) return nullptr;
    }
    return nullptr;
}

// Null when there is neither an override nor a shared material.
const Material* MeshRenderer::ResolvedMaterial() const {
    if (const Material* status = ActiveOverride()) return status;
    return sharedMaterial.get();
}

std::array<float, 16> MeshRenderer::ShapeMatrix() const {
    const GameObject* object = gameObject();
    const Quaternion rotation = object ? object->rotation() : Quaternion::Identity();
    const Vector3 scale = object ? object->lossyScale() : Vector3::One();
    // Object scale acts after the shape's own turn: with object scale (2, 1, 1), no object
    // rotation, shapeScale (1, 3, 1) and a quarter turn about z, the y column is 6 long, while
    // ShapeWorldScale gives 3.
    auto toWorld = [&](Vector3 local) { return rotation * Vector3::Scale(scale, local); };
    const Vector3 columns[3] = {toWorld(shapeRotation * (Vector3::Right() * shapeScale.x)),
                                toWorld(shapeRotation * (Vector3::Up() * shapeScale.y)),
                                toWorld(shapeRotation * (Vector3::Forward() * shapeScale.z))};
    const Vector3 origin = ShapeWorldPosition();
    // Column by column, with the translation in elements 12 to 14.
    return {columns[0].x, columns[0].y, columns[0].z, 0.0f, columns[1].x, columns[1].y, columns[1].z, 0.0f,
            columns[2].x, columns[2].y, columns[2].z, 0.0f, origin.x,     origin.y,     origin.z,     1.0f};
}

Vector3 MeshRenderer::ShapeWorldPosition() const {
    return gameObject() ? gameObject()->TransformPoint(shapeOffset) : shapeOffset;
}

Quaternion MeshRenderer::ShapeWorldRotation() const {
    return gameObject() ? gameObject()->rotation() * shapeRotation : shapeRotation;
}

Vector3 MeshRenderer::ShapeWorldScale() const {
    return gameObject() ? Vector3::Scale(gameObject()->lossyScale(), shapeScale) : shapeScale;
}

}  // namespace zp
