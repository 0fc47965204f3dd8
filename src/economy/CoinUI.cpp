/*
 * Stores a coin count and shows it unshortened when a text is attached.
 */
#include "economy/CoinUI.h"

#include <string>

#include "platform/ui/Text.h"

namespace zp {

void CoinUI::CoinCount(std::int32_t value) {
    coinCount = value;
    if (coinText) coinText->text = std::to_string(value);
}

}  // namespace zp
