/*
 * Maps each action to the text of its enumerator, which must match the animation trigger's name
 * exactly.
 */
#include "zombies/ActionType.h"

namespace zp {

const char* ActionTypeName(ActionType action) {
    switch (action) {
        case ActionType::Null:
            return "Null";
        case ActionType::Walk:
            return "Walk";
        case ActionType::Walking:
            return "Walking";
        case ActionType::Dying:
            return "Dying";
        case ActionType::Death:
            return "Death";
        case ActionType::Punching:
            return "Punching";
        case ActionType::Scream:
            return "Scream";
        case ActionType::Run:
            return "Run";
        case ActionType::Idle:
            return "Idle";
        case ActionType::Attack:
            return "Attack";
    }
    // Reached for a value outside the enum, such as 10 cast to ActionType; it shares its name with
    // Null.
    return "Null";
}

}  // namespace zp
