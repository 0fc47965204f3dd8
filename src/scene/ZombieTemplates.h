#pragma once

#include <vector>

#include "platform/core/Scene.h"

namespace zp {

// Templates of every zombie model the zombie table names ("Zombie01"...),
// plus the splitter's clone "Zombie12_Clone". Each copy is a root with the
// Zombie component, a navigation agent and an animator; a model built from
// parts under "Model"; the head and body zones two levels below the root on
// layer "Zombie"; and the status effect objects.
std::vector<Template> ZombieTemplates();

// The model numbers that have a template.
const std::vector<int>& ZombieModelNumbers();

}  // namespace zp
