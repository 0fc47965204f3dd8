/*
 * Reacts only to colliders whose object carries a GasBomb, hiding the bomb first so it goes even
 * when no Player exists.
 */
#include "player/PlayerTrigger.h"

#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "player/HurtType.h"
#include "player/Player.h"
#include "props/GasBomb.h"

namespace zp {

void PlayerTrigger::OnTriggerEnter(Collider& other) {
    auto* bomb = other.gameObject()->GetComponent<GasBomb>();
    if (!bomb) return;
    bomb->Hide();
    if (Player* player = Player::Instance) player->SubHP(1, HurtType::PropHurt);
}

}  // namespace zp
