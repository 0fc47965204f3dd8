#pragma once

#include "platform/core/Math.h"

namespace zp {

class GameObject;
class PointLight;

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
GameObject* Lamp(GameObject& parent, Vector3 base, bool towardsPlusX, Color pole);
// The light of a lamp made by Lamp, just under its bulb: off until a mood
// with lamps switches it on (EnvironmentMood).
PointLight* LampLight(GameObject& lamp, bool towardsPlusX);
// The shade where a wall meets the ground: a soft dark strip on the ground
// along the wall's foot, `length` long and reaching about `reach` out from
// the foot at `foot` (the middle of the wall's bottom edge on its road
// side), `alongX` when the wall runs along x, else along z.
void WallFoot(GameObject& parent, Vector3 foot, float length, float reach, bool alongX);

}  // namespace street
}  // namespace zp
