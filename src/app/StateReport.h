#pragma once

#include "platform/storage/JsonRecord.h"

namespace zp {

class Scene;

// The snapshot that the driver's `state` command prints.
OrderedJson StateReport(Scene& scene);

}  // namespace zp
