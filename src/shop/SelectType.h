#pragma once

#include <cstdint>

namespace zp {

// Which weapon list of the weapon screen is open.
enum class SelectType : std::int32_t {
    MeleeAttackGroup = 0,  // shotguns
    SinglePointHigh = 1,   // handguns
    Fusillade = 2,         // rifles
    Null = 3,              // none
};

}  // namespace zp
