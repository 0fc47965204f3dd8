#pragma once

#include "platform/storage/JsonRecord.h"

namespace zp {

class Scene;

// The snapshot that the driver's `state` command prints.
OrderedJson StateReport(Scene& scene);

// The short line the driver's `summary` command prints about the battle
// played last or under way: its level, result ("won", "lost" or "playing"),
// shots, hits, head shots, the coins its head shots paid and the player's coins.
OrderedJson SummaryReport(Scene& scene);

}  // namespace zp
