#include "data/LevelImageInfo.h"

#include <string>

#include "data/LevelConfig.h"
#include "data/ResourceManager.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Text.h"

namespace zp {

void ShowLevel::Show() { gameObject()->SetActive(true); }

void ShowLevel::Hide() { gameObject()->SetActive(false); }

void ShowLevel::ShowText(int level, bool value) {
    Show();
    if (level != 0) {
        if (levelText) levelText->text = std::to_string(level);
    } else {
        Hide();
    }
    if (prior) prior->SetActive(false);
    if (current) current->SetActive(value);
    if (next) next->SetActive(!value);
}

void LevelImageInfo::SetLevel(int curLevel) {
    if (prior) prior->ShowText(curLevel - 1, false);
    if (current) current->ShowText(curLevel, true);
    // After the last level of the table the last is played again: no cell
    // for a level that does not exist (0 hides it, as before level 1).
    const int last = static_cast<int>(ResourceManager::GetAllLevelConfig().levelInfos.size());
    if (next) next->ShowText(curLevel < last ? curLevel + 1 : 0, false);
}

}  // namespace zp
