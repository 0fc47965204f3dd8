#pragma once

#include <vector>

#include "platform/core/Ref.h"

namespace zp {

class GameObject;
class Scene;
class Weapon;

// Every weapon model of the game, put away, held in front of the camera. The
// configuration (attack, cooldown, ammunition) arrives when the catalogue
// arms the player; the models carry the scene values: speed, range, muzzle.
std::vector<Ref<Weapon>> BuildWeaponModels(Scene& scene, GameObject* camera);

}  // namespace zp
