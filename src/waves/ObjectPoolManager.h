#pragma once

#include "platform/Component.h"

namespace zp {

// The pool of reusable copies of templates.
class ObjectPoolManager : public Component {
public:
    static ObjectPoolManager* Instance;

    // Every pooled object goes back to its pool.
    void RecycleAll();

protected:
    void Awake() override;
    void OnDestroy() override;
};

}  // namespace zp
