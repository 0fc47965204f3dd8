#pragma once

#include <cstdint>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace zp {

class Text;

// A coin count on screen.
class CoinUI : public Component {
public:
    Ref<Text> coinText;
    std::int32_t coinCount = 0;

    // Stores the count and writes it into the text.
    void CoinCount(std::int32_t value);
};

}  // namespace zp
