#pragma once

#include "platform/storage/JsonRecord.h"

namespace zp {

class Scene;

// The state report's "statistics": the player's statistics as they stand in
// memory (per weapon shots, hits, head shots, accuracy and head-shot share
// in per cent; kills by kind and in all; best kill streak, levels passed,
// seconds played, coins earned and spent), whether they wait to be saved,
// and the start screen's panel (open or not, and the lines of its columns).
void AddStatisticsState(Scene& scene, OrderedJson& state);

}  // namespace zp
