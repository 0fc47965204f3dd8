#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace zp {

class Image;

// One heart of the hit-point row.
class SingleHP : public Component {
public:
    Ref<Image> heart;

    void Show();
    void Hide();
    bool Shown() const;
};

}  // namespace zp
