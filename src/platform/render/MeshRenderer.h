#pragma once

// What the renderer reads: every active and enabled MeshRenderer in the scene
// draws Mesh::Primitive(mesh) with the model matrix ShapeMatrix(), the
// material ResolvedMaterial()
// (nothing: a plain white Standard look) and the tint `color` multiplied into
// the material's colour; `castShadows` decides whether it goes into the shadow
// pass, `drawShape` false draws nothing of the renderer itself. Nothing here
// draws.

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/render/Mesh.h"
#include "platform/render/SkinnedMesh.h"

namespace zp {

class Material;

// One primitive shape drawn at its object. Models are built from several:
// a zombie's head, torso, arms and legs are child objects, each with a
// MeshRenderer, under the object of its SkinnedMeshRenderer.
class MeshRenderer : public Component {
public:
    MeshKind mesh = MeshKind::Box;
    // The shape relative to its object, applied before the object's transform.
    Vector3 shapeOffset;
    Quaternion shapeRotation;
    Vector3 shapeScale = Vector3::One();

    // The look from the scene content.
    std::shared_ptr<Material> sharedMaterial;
    // A status look set by game code (frozen, burning, invincible); null is
    // the ordinary look ("material cleared"). Renderers below this one that
    // have no override of their own show it too, unless they opt out.
    std::shared_ptr<Material> material;
    bool inheritOverride = true;

    Color color = Color::White();  // tint
    bool castShadows = true;
    bool drawShape = true;

    // The override of this renderer, else the nearest override of a renderer
    // above it (when inheritOverride), else sharedMaterial. May be null.
    const Material* ResolvedMaterial() const;
    // The override in effect (own or inherited), or null.
    const Material* ActiveOverride() const;

    // Column-major model matrix of the shape: the object's world position,
    // rotation and lossy scale, then shapeOffset, shapeRotation, shapeScale.
    std::array<float, 16> ShapeMatrix() const;
    // The same split up (exact when the object's scale is uniform or
    // shapeRotation is identity): for billboards, bounds and shadows.
    Vector3 ShapeWorldPosition() const;
    Quaternion ShapeWorldRotation() const;
    Vector3 ShapeWorldScale() const;

    // Active, enabled and drawing its shape.
    bool IsVisible() const { return drawShape && IsActiveAndEnabled(); }

protected:
    // Joins and leaves the scene's RenderList.
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class RenderList;
    std::int32_t renderSlot_ = -1;  // place in the scene's RenderList while running
};

// The renderer of a model built from parts: its object is the model's root;
// the status look set on it reaches every part below. By itself it draws
// nothing (set drawShape to draw a shape of its own as well). Turning its
// object off hides the whole model.
//
// With a `body` it draws that skinned mesh instead, bent by `bones` (each
// bone's 3 × 4 matrix in rows, model space, as its animation leaves them;
// the rest pose when empty). Its parts then ride on a bone: those whose
// middle is above `headHeight` on `headBone`, the others on `chestBone`.
class SkinnedMeshRenderer : public MeshRenderer {
public:
    SkinnedMeshRenderer() { drawShape = false; }

    std::shared_ptr<const SkinnedBody> body;
    std::vector<std::array<float, 12>> bones;
    int headBone = -1;
    int chestBone = -1;
    float headHeight = 1e9f;
};

}  // namespace zp
