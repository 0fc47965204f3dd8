/*
 * Fills a zombie kind's model list from its text, and finds a row by `quality`, not by `id`.
 */
#include "data/ZombieConfig.h"

#include "data/ListText.h"

namespace zp {

bool ZombieConfig::InitZombieModeID() { return AppendListText(zombieModeString, zombieModeid); }

const ZombieConfig* AllZombieConfig::GetZombie(int index) const {
    const ZombieConfig* result = nullptr;
    for (const ZombieConfig& config : zombieConfigs) {
        if (config.quality == index) result = &config;
    }
    return result;
}

}  // namespace zp
