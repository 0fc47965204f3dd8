#pragma once

// What the window adds to the blood of a hit and of a death: a spray of
// drops that fall at the hit point, the burst of a head-shot kill (chunks,
// drops and a red mist), and stains that are splashes of several drops and
// fade before they go. Presentation only: built into the effect templates
// and the zombies only when the window draws them.

#include "platform/core/Component.h"

namespace zp {

class GameObject;
class MeshRenderer;
class ParticleSystem;

// Drops that fly from `object` and fall (a hit's spray).
void AddBloodSpray(GameObject& object);
// Chunks, drops and mist (a head-shot kill, a death burst), each a child of
// `object`; they do not play by themselves when `onCall` (PlayBurst plays
// them), else on activation.
void AddHeadBurst(GameObject& object, bool onCall);
void PlayBurst(GameObject& object);
// The drops around a stain's main splash, and its fade.
void AddStainSplash(GameObject& stain, MeshRenderer& main, float seconds);

// Fades the stain's splashes out over the last third of `seconds` of game
// time after it appears (the pool takes it back at the end).
class StainFade : public Component {
public:
    static constexpr Ticks kTicks = Ticks::Update;
    float seconds = 3.0f;

protected:
    void OnEnable() override;
    void Update() override;

private:
    float age_ = 0;
};

}  // namespace zp
