/*
 * Keeps one list of the watches now enabled, which the enable and disable hooks fill and empty. A
 * query goes through that list and compares the zombies caught by each watch's hole by address.
 */
#include "scene/BlackHoleWatch.h"

#include <algorithm>
#include <vector>

#include "platform/core/GameObject.h"
#include "props/BlackHoleBullet.h"

namespace zp {
namespace {

std::vector<BlackHoleWatch*>& Open() {
    static std::vector<BlackHoleWatch*> open;
    return open;
}

}  // namespace

bool BlackHoleWatch::Holds(const Zombie& zombie) {
    for (const BlackHoleWatch* watch : Open()) {
        const auto* hole = watch->gameObject()->GetComponent<BlackHoleBullet>();
        // The hole must sit on the same object as its watch.
        if (!hole) continue;
        for (const CaughtZombie& caught : hole->zombies) {
            if (caught.Get() == &zombie) return true;
        }
    }
    return false;
}

void BlackHoleWatch::OnEnable() { Open().push_back(this); }

void BlackHoleWatch::OnDisable() { std::erase(Open(), this); }

}  // namespace zp
