/*
 * Shows the levels around the current one, hiding a cell whose level is 0 and setting each cell's
 * markers.
 */
#include "data/LevelImageInfo.h"

#include <string>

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

// At level 1 the previous cell gets 0 and hides; at level 2 it gets 1 and shows again.
void LevelImageInfo::SetLevel(int curLevel) {
    if (prior) prior->ShowText(curLevel - 1, false);
    if (current) current->ShowText(curLevel, true);
    if (next) next->ShowText(curLevel + 1, false);
}

}  // namespace zp
