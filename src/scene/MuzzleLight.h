#pragma once

// The light of a shot on the scene: for a few frames after each shot the
// scene's ambient light takes a warm flash, strongest at the shot and gone
// in well under a tenth of a second. The renderer has one sun and no lamps,
// so the flash lights the whole picture a little rather than only what is
// near the muzzle. On the held weapons when the window draws them; it adds
// to the light and takes back exactly what it added, so an environment's
// mood set meanwhile stays as set.

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "scene/ShotWatch.h"

namespace zp {

class MuzzleLight : public Component {
public:
    static constexpr Ticks kTicks = Ticks::LateUpdate;
    static constexpr float kSeconds = 0.07f;
    static constexpr Color kWarm{1.1f, 0.75f, 0.32f, 1.0f};  // at full strength

    Ref<ParticleSystem> trigger;  // the muzzle burst
    float strength = 1.0f;

    // The light added now, for tests.
    Color added() const { return added_; }

protected:
    void OnDisable() override;
    void LateUpdate() override;

private:
    void Add(Color light);

    ShotWatch watch_;
    float left_ = 0;
    Color added_ = Color::Clear();
    Color written_ = Color::Clear();  // the ambient light as we left it
};

}  // namespace zp
