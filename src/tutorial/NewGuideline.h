#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace zp {

class GameObject;
class Text;

// The guides' speech box.
class NewGuideline : public Component {
public:
    Ref<zp::Text> text;
    Ref<GameObject> dialog;  // the box itself

    void ShowDialog(const std::string& leads);
    void HideDialog();
};

}  // namespace zp
