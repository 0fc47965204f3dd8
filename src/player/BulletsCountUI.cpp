/*
 * Stores each ammunition number before writing its text, so the fields stay current even when a
 * text is not set.
 */
#include "player/BulletsCountUI.h"

#include <string>

#include "platform/ui/Text.h"

namespace zp {

void BulletsCountUI::TotalBulltesCount(int value) {
    totalBulltesNumber = value;
    if (totalBulltesCount) totalBulltesCount->text = "/" + std::to_string(value);
}

void BulletsCountUI::CurBulltesNumber(int value) {
    curBulltesNumber = value;
    if (curBulltesCount) curBulltesCount->text = std::to_string(value);
}

}  // namespace zp
