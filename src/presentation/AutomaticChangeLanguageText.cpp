/*
 * Writes the caption on enabling only; without a text element it does nothing.
 */
#include "presentation/AutomaticChangeLanguageText.h"

#include "data/GameData.h"
#include "platform/ui/Text.h"

namespace zp {

void AutomaticChangeLanguageText::OnEnable() {
    if (text) text->text = GameData::IsChinese() ? cnText : enText;
}

}  // namespace zp
