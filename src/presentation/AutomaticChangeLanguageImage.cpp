/*
 * Sets the sprite for the system language, then resizes, in that order because the native size is
 * the new sprite's.
 */
#include "presentation/AutomaticChangeLanguageImage.h"

#include "data/GameData.h"
#include "platform/ui/Image.h"

namespace zp {

void AutomaticChangeLanguageImage::OnEnable() {
    if (!image) return;
    if (GameData::IsChinese()) {
        image->sprite = Chinese;
    } else if (GameData::IsEnglish()) {
        image->sprite = English;
    } else {
        return;
    }
    image->SetNativeSize();
}

}  // namespace zp
