#pragma once

#include "platform/storage/JsonRecord.h"

namespace zp {

class Scene;

// How much of the report to make. A player reading it every other frame
// (the bot) has no use for the parts that read the save store or write out
// the statistics panel: it leaves out "offline" and "statistics".
enum class ReportParts { All, Play };

// The snapshot that the driver's `state` command prints.
OrderedJson StateReport(Scene& scene, ReportParts parts = ReportParts::All);

// The short line the driver's `summary` command prints about the battle
// played last or under way: its level, result ("won", "lost" or "playing"),
// shots, hits, head shots, the coins its head shots paid and the player's coins.
OrderedJson SummaryReport(Scene& scene);

}  // namespace zp
