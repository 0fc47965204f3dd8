/*
 * Builds the near, far and shadow meshes for a model and variant from one varied look, then keeps
 * them in a static map with the matching skeleton. Map entries do not move when others are added,
 * so returned references stay valid.
 */
#include "scene/ZombieBodyArt.h"

#include <map>
#include <utility>

#include "scene/ZombieBody.h"
#include "scene/ZombieBodyLooks.h"
#include "scene/ZombieSkeleton.h"

namespace zp {

const ZombieBodyArt& ZombieBodyFor(int model, int variant) {
    static std::map<std::pair<int, int>, ZombieBodyArt> made;
    // The double remainder brings negative variants into range: with four variants, -1 becomes 3.
    const std::pair<int, int> key{model, ((variant % kBodyVariants) + kBodyVariants) % kBodyVariants};
    auto found = made.find(key);
    if (found != made.end()) return found->second;
    const BodyLook look = VaryBodyLook(KindBodyLook(model), model, 1000u * static_cast<std::uint32_t>(model) +
                                                                         static_cast<std::uint32_t>(key.second));
    auto body = std::make_shared<SkinnedBody>();
    body->near = BuildZombieBody(look, kBodyDetail);
    body->far = BuildZombieBody(look, kFarBodyDetail);
    body->shadow = BuildZombieBody(look, kShadowBodyDetail);
    ZombieBodyArt art{std::move(body), ZombieSkeleton(look.height, look.build), look.height};
    return made.emplace(key, std::move(art)).first->second;
}

}  // namespace zp
