/*
 * Slides a coin to its target and then puts it away. Enabling records the start and calls Move;
 * when the slide completes, Hide plays the bursts, deactivates the object and restores the start.
 * Jump replaces the running sequence with a hop that ends in Move. Where and PutAt settle whether
 * positions are screen or world ones, and `sequence` holds the current animation.
 */
#include "economy/CoinAnimation.h"

#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/render/ParticleSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace zp {

Vector3 CoinAnimation::Where() const {
    if (auto* rect = gameObject()->GetComponent<RectTransform>()) {
        const Vector2 screen = rect->ScreenPosition();
        return {screen.x, screen.y, 0.0f};
    }
    return gameObject()->position();
}

void CoinAnimation::PutAt(Vector3 point) {
    if (auto* rect = gameObject()->GetComponent<RectTransform>()) {
        rect->SetScreenPosition({point.x, point.y});
    } else {
        gameObject()->position(point);
    }
}

Vector3 CoinAnimation::TargetPoint() const {
    Image* target = image.Get();
    // With no target the slide ends where it began, but Hide still follows after moveDuration.
    if (!target) return Where();
    if (auto* rect = target->gameObject()->GetComponent<RectTransform>()) {
        const Vector2 screen = rect->ScreenPosition();
        return {screen.x, screen.y, 0.0f};
    }
    return target->gameObject()->position();
}

void CoinAnimation::OnEnable() {
    startPosition = Where();
    Move();
}

void CoinAnimation::OnDisable() {
    sequence.Kill();
    sequence = {};
}

void CoinAnimation::Move() {
    sequence.Kill();
    Ref<CoinAnimation> self(this);
    sequence = Tweens::NewSequence();
    // The Ref is checked at each step, so a coin destroyed in mid-slide is not touched.
    // TargetPoint is read once, so a target that moves later is not followed.
    sequence.Append(Tweens::To([self] { return self ? self->Where() : Vector3{}; },
                               [self](Vector3 p) {
                                   if (self) self->PutAt(p);
                               },
                               TargetPoint(), moveDuration));
    sequence.OnComplete([self] {
        if (CoinAnimation* coin = self.Get()) coin->Hide();
    });
    sequence.SetTarget(Ref<GameObject>(gameObject()));
}

void CoinAnimation::Hide() {
    if (coinParticle1) coinParticle1->Play();
    if (coinParticle2) coinParticle2->Play();
    gameObject()->SetActive(false);
    // Back at the start, so the next OnEnable records the same startPosition rather than the
    // target's.
    PutAt(startPosition);
}

void CoinAnimation::Jump(int /*number*/) {
    sequence.Kill();
    const Vector3 from = Where();
    const Vector3 to = from + Vector3(Random::Range(min, max), 0.0f, 0.0f);
    const float power = jumpPower;
    const int hops = jumpNumber;
    Ref<CoinAnimation> self(this);
    sequence = Tweens::NewSequence();
    sequence.Append(Tweens::Custom(jumpDuration, nullptr, [self, from, to, power, hops](float t) {
        if (!self) return;
        // `hops` parabolic hops of height `power` on the way from `from` to `to`.
        const float phase = t * static_cast<float>(hops);
        const float local = phase - static_cast<float>(static_cast<int>(phase));
        // The lift peaks at `power` halfway through a hop: with power 120 and one hop, t = 0.5
        // gives 4 * 120 * 0.5 * 0.5 = 120. At t = 1 it is 0, so the coin lands on `to`.
        const float lift = t >= 1.0f ? 0.0f : 4.0f * power * local * (1.0f - local);
        self->PutAt(Vector3::Lerp(from, to, t) + Vector3(0.0f, lift, 0.0f));
    }).SetEase(Ease::Linear));
    sequence.OnComplete([self] {
        if (CoinAnimation* coin = self.Get()) coin->Move();
    });
    sequence.SetTarget(Ref<GameObject>(gameObject()));
}

}  // namespace zp
