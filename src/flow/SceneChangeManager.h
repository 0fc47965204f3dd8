#pragma once

#include <cstdint>
#include <vector>

#include "flow/GameType.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneSingleton.h"

namespace zp {

class GameManager;
class GameObject;
class MonsterManager;
class WeaponSelect;
class Player;

// Moves the game between the start screen, the weapon screen and a battle,
// and shows the one battlefield environment that belongs to the level.
class SceneChangeManager : public SceneSingleton<SceneChangeManager> {
public:
    std::vector<Ref<GameObject>> environments;  // in the order levels use them
    std::int32_t interval = 5;                  // consecutive levels sharing one environment
    Ref<MonsterManager> monsterManager;
    Ref<WeaponSelect> weaponSelect;
    Ref<Player> player;
    Ref<GameManager> gameManager;  // its battle end under way is dropped by a switch

    void UpdateScene();
    // `curLevel` is an index into `environments`.
    void ShowScene(int curLevel);
    void LoadScene(GameType gameType);
    void LoadStartScene();
    void LoadSelectWeapon();
    void LoadGameScene();

    // Index of the environment for a level: (level / interval) mod count.
    static int EnvironmentIndex(int level, int interval, int count);
    // Index of the active environment, -1 when none is.
    int ActiveEnvironment() const;

protected:
    void OnEnable() override;
};

}  // namespace zp
