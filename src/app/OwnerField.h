#pragma once

// How the driver's script lines and the browser page name an object on the
// screen: "OWNER/FIELD", the first object named OWNER in the scene and the
// first named FIELD below it, depth first, inactive objects included.

#include <string_view>

namespace zp {

class GameObject;
class Scene;

// Null where either is missing. A path without a slash names OWNER and a
// FIELD of the same name below it (or itself).
GameObject* FindOwnerField(Scene& scene, std::string_view path);

}  // namespace zp
