/*
 * Switches one weapon picture slot between its normal, try, new and locked states. Each of the
 * four state methods sets the lock, the picture's visibility and both tags, because the slot may
 * still carry the state of an earlier call. Each part is checked before use, so a slot without
 * some marks works too.
 */
#include "shop/DynamicGetImage.h"

#include <string>

#include "data/ResourceManager.h"
#include "data/WeaponImage.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Image.h"

namespace zp {

void DynamicGetImage::SetPicture(int id, const char* expand) {
    // Without an image shownID also keeps its old value.
    if (!image) return;
    const Sprite* sprite = ResourceManager::GetAllWeaponImage().GetSprite(id, expand);
    // A weapon without a picture keeps the name, so the window still draws it by its id.
    image->sprite = sprite ? *sprite : Sprite{std::to_string(id) + expand};
    shownID = id;
}

void DynamicGetImage::SetImage(int id) { SetPicture(id, "_UI"); }

void DynamicGetImage::SetBigImage(int id) { SetPicture(id, "_z"); }

void DynamicGetImage::ShowTryTag() {
    if (tryImage) tryImage->SetEnabled(true);
}

void DynamicGetImage::HideTryTag() {
    if (tryImage) tryImage->SetEnabled(false);
}

void DynamicGetImage::ShowNewTag() {
    if (newImage) newImage->SetEnabled(true);
}

void DynamicGetImage::HideNewTag() {
    if (newImage) newImage->SetEnabled(false);
}

void DynamicGetImage::SetLock(bool shown) {
    if (lockImage) lockImage->SetActive(shown);
}

void DynamicGetImage::ShowNormal(int id) {
    SetLock(false);
    if (image) image->SetEnabled(true);
    HideTryTag();
    HideNewTag();
    SetImage(id);
}

void DynamicGetImage::ShowTryWeapon(int id) {
    SetLock(false);
    if (image) image->SetEnabled(true);
    ShowTryTag();
    HideNewTag();
    SetImage(id);
}

void DynamicGetImage::ShowNewWeapon(int id) {
    SetLock(false);
    if (image) image->SetEnabled(true);
    ShowNewTag();
    HideTryTag();
    SetImage(id);
}

void DynamicGetImage::ShowLock(int id) {
    SetLock(true);
    if (image) image->SetEnabled(false);
    HideTryTag();
    HideNewTag();
    // With id 0 the old sprite stays on the disabled image and only shownID is cleared.
    if (id != 0) {
        SetImage(id);
    } else {
        shownID = 0;
    }
}

}  // namespace zp
