#include "app/StateReport.h"

#include "data/GameData.h"
#include "data/LevelManager.h"
#include "flow/SceneChangeManager.h"
#include "flow/UIManager.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "shop/WeaponSelect.h"

namespace zp {
namespace {

bool Active(const Ref<GameObject>& object) { return object && object->activeInHierarchy(); }

}  // namespace

nlohmann::ordered_json StateReport(Scene& scene) {
    nlohmann::ordered_json state = nlohmann::ordered_json::object();
    UIManager* ui = UIManager::Instance;
    state["startPanel"] = ui && Active(ui->startUI);
    state["weaponScreen"] = WeaponSelect::Instance && WeaponSelect::Instance->IsActiveAndEnabled();
    state["battlePanel"] = ui && Active(ui->gameUI);
    state["CurLevel"] = LevelManager::Instance ? LevelManager::Instance->CurLevel() : 0;
    state["timeScale"] = scene.time().timeScale;
    state["canMove"] = GameData::canMove;
    state["environment"] = SceneChangeManager::Instance ? SceneChangeManager::Instance->ActiveEnvironment() : -1;
    return state;
}

}  // namespace zp
