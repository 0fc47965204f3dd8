#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/Sprite.h"

namespace zp {

class Image;

// A picture in both languages: each time it is enabled it shows the
// Chinese picture on a Chinese system and the English one on an English
// system, each at its own size; on any other system the image keeps the
// picture and size the scene gave it.
class AutomaticChangeLanguageImage : public Component {
public:
    Ref<zp::Image> image;
    Sprite Chinese;
    Sprite English;

protected:
    void OnEnable() override;
};

}  // namespace zp
