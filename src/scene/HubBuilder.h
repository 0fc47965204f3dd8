#pragma once

namespace zp {

class GameObject;
class LevelManager;
class LoserDialog;
class Slider;
class Text;
class WinDialog;
class MonsterManager;
class Player;
class Scene;
class UIManager;
class WeaponSelect;

// The UI of the game: a canvas with the hub, the start panel (level strip,
// weapon screen, start button), the battle panel (pause, boosts, HUD
// containers) and the dialogs.
struct HubParts {
    UIManager* ui = nullptr;
    WeaponSelect* weaponSelect = nullptr;
    WinDialog* winDialog = nullptr;
    LoserDialog* loserDialog = nullptr;
    Slider* progressBar = nullptr;     // the level's progress, top centre of the battle panel
    Text* gameProgressText = nullptr;  // its percentage
};

// The pooled floating damage number.
struct Template;
Template FloatingNumberTemplate();

HubParts BuildHub(Scene& scene, LevelManager& levelManager, MonsterManager& monsterManager, Player& player);

}  // namespace zp
