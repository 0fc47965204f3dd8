/*
 * Drives a ring of images through one timed outward flight. Play shows the sparks and starts a
 * tween that feeds its eased progress to Place; completion hides them again, as does disabling the
 * component. Place derives each spark from that progress alone, so a replay inherits nothing.
 */
#include "presentation/UpgradeBurst.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/ui/Image.h"

namespace zp {

void UpgradeBurst::Play() {
    tween_.Kill();
    for (const Ref<Image>& spark : sparks) {
        if (spark) spark->gameObject()->SetActive(true);
    }
    Place(0.0f);
    // The callbacks hold a Ref instead of this, and do nothing once it yields null.
    Ref<UpgradeBurst> self(this);
    tween_ = Tweens::Custom(kSeconds, nullptr, [self](float eased) {
                 if (UpgradeBurst* burst = self.Get()) burst->Place(eased);
             }).SetEase(Ease::OutQuad).OnComplete([self] {
        if (UpgradeBurst* burst = self.Get()) burst->Hide();
    });
}

void UpgradeBurst::OnDisable() {
    tween_.Kill();
    Hide();
}

void UpgradeBurst::Place(float eased) {
    const float count = static_cast<float>(sparks.size());
    for (std::size_t i = 0; i < sparks.size(); ++i) {
        Image* spark = sparks[i].Get();
        if (!spark) continue;
        // Every other spark flies a little shorter: a ring, not a circle of dots.
        const float angle = 6.2831853f * static_cast<float>(i) / count;
        // With radius 200 and eased 0.5, even sparks sit at 100 and odd ones at 70, all at scale
        // 0.9 and alpha 0.5.
        const float reach = radius * eased * (i % 2 == 0 ? 1.0f : 0.7f);
        spark->gameObject()->localPosition({std::cos(angle) * reach, std::sin(angle) * reach, 0.0f});
        spark->gameObject()->localScale(Vector3::One() * (1.2f - 0.6f * eased));
        Color c = spark->color;
        c.a = 1.0f - eased;
        spark->color = c;
    }
}

void UpgradeBurst::Hide() {
    for (const Ref<Image>& spark : sparks) {
        if (spark) spark->gameObject()->SetActive(false);
    }
}

}  // namespace zp
