#pragma once

#include "platform/core/Math.h"

namespace zp {

class GameObject;

// The looks of the things on the battlefield's road, built from primitive
// shapes under an object that keeps its own collider: none of these parts
// collides or takes part in the battle. Sizes are the footprint the
// obstacle's collider covers (x across, y up, z along the road), centred on
// the object, which stands with its centre at half the height.
namespace street {

// A parked car, nose towards the post, in `paint`.
void Car(GameObject& object, Vector3 size, Color paint);
// Oil drums standing close together over the footprint, in `paint`.
void Barrels(GameObject& object, Vector3 size, Color paint);
// A tree in a stone planter: the planter fills the footprint.
void Tree(GameObject& object, Vector3 size, Color leaves);
// A concrete road block with warning stripes.
void Barrier(GameObject& object, Vector3 size, Color stripes);
// A street lamp at `base` on the ground, its arm reaching towards +x when
// `towardsPlusX`, else -x. Purely for looks: nothing of it collides.
void Lamp(GameObject& parent, Vector3 base, bool towardsPlusX, Color pole);

}  // namespace street
}  // namespace zp
