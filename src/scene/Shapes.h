#pragma once

#include <memory>
#include <string>

#include "platform/core/Math.h"
#include "platform/render/Mesh.h"

namespace zp {

class GameObject;
class Material;
class MeshRenderer;

// What every model of the scene is made of (the field, the street's
// furniture, the props, the zombies): a coloured look, and a shape on a
// child object of its own.

// Whether a shape goes into the shadow pass.
enum class Shadow { Cast, None };

// A look of one colour, drawn with `shader`.
std::shared_ptr<Material> Paint(const std::string& name, Color color, const char* shader = "Standard");

// A shape on its own child object of `parent`: offset, size and look.
MeshRenderer* Shape(GameObject* parent, const std::string& name, MeshKind mesh, Vector3 at, Vector3 size,
                    std::shared_ptr<Material> look, Shadow shadow = Shadow::Cast);

// A box of one colour, centred at `centre`, that casts a shadow.
GameObject* Box(GameObject* parent, const std::string& name, Vector3 centre, Vector3 size, Color color);

}  // namespace zp
