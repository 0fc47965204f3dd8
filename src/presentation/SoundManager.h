#pragma once

#include "platform/Component.h"

namespace zp {

// Plays the game's sounds; one for the whole run.
class SoundManager : public Component {
public:
    static SoundManager* Instance;

protected:
    void Awake() override;
    void OnDestroy() override;
};

}  // namespace zp
