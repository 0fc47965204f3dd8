#pragma once

#include "platform/core/Math.h"
#include "platform/core/SceneSingleton.h"

namespace zp {

// The single creator of prop and effect objects on the battlefield.
class PropManager : public SceneSingleton<PropManager> {
public:
    // A dropped prop of kind `id` flies from `position` to the prop panel.
    virtual void CreateProp(int id, Vector3 position);
    // The burst over a dead zombie, scaled like it, recycled after 1.5 s.
    void CreateDeathEffect(Vector3 position, Vector3 localScale);
    // The blood stain on the ground under a dead zombie.
    void CreateBloodstain(Vector3 position);
    void CreateCoin(Vector3 position);

    int propsCreated = 0;  // drops seen this run, for the driver's report
};

}  // namespace zp
