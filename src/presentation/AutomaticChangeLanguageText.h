#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace zp {

class Text;

// A caption in both languages: each time it is enabled it fills `text`
// with the Chinese version on a Chinese system and the English one on any
// other.
class AutomaticChangeLanguageText : public Component {
public:
    std::string cnText;
    std::string enText;
    Ref<zp::Text> text;

protected:
    void OnEnable() override;
};

}  // namespace zp
