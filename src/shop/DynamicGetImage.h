#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace zp {

class Button;
class GameObject;
class Image;

// One weapon picture slot (a category button, the upgrade panel's picture,
// an offer dialog's large picture) with its new, try and lock marks.
class DynamicGetImage : public Component {
public:
    Ref<Image> image;          // the weapon picture
    Ref<Button> button;        // the slot's button, when it is one
    Ref<Image> newImage;       // the new mark (optional)
    Ref<Image> tryImage;       // the try mark (optional)
    Ref<GameObject> lockImage; // the lock (optional)

    // The small icon "<id>_UI" / the large picture "<id>_z" from the picture table.
    void SetImage(int id);
    void SetBigImage(int id);
    void ShowTryTag();
    void HideTryTag();
    void ShowNewTag();
    void HideNewTag();
    void ShowNormal(int id);
    void ShowTryWeapon(int id);
    void ShowNewWeapon(int id);
    // The lock over a hidden picture; a non-zero id still loads its picture.
    void ShowLock(int id);

    // The weapon the picture shows (0: none yet).
    int shownID = 0;

private:
    void SetLock(bool shown);
    void SetPicture(int id, const char* expand);
};

}  // namespace zp
