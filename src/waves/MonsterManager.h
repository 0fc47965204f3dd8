#pragma once

#include "platform/Component.h"

namespace zp {

// The wave director. Waves arrive with the zombies; for now it knows how to
// start and reset a battle's state.
class MonsterManager : public Component {
public:
    static MonsterManager* Instance;

    bool isPause = false;
    bool canCreate = false;

    void StartGame();
    void StartFightZombie();
    void RecycleAllZombie();
    // Resets the wave state of a battle.
    void DateRest();

protected:
    void Awake() override;
    void OnDestroy() override;
};

}  // namespace zp
