/*
 * Switches a heart image on and off; with no image, Shown returns false.
 */
#include "player/SingleHP.h"

#include "platform/ui/Image.h"

namespace zp {

void SingleHP::Show() {
    if (heart) heart->SetEnabled(true);
}

void SingleHP::Hide() {
    if (heart) heart->SetEnabled(false);
}

bool SingleHP::Shown() const { return heart && heart->enabled(); }

}  // namespace zp
