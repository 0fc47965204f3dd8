#pragma once

#include <nlohmann/json.hpp>

namespace zp {

class Scene;

// The snapshot that the driver's `state` command prints.
nlohmann::ordered_json StateReport(Scene& scene);

}  // namespace zp
