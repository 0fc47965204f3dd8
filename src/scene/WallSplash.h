#pragma once

// Blood on the house fronts: a zombie that dies near a side wall leaves,
// besides its stain on the ground, a splash on the wall beside it, larger
// the nearer it fell, with drops round it and drips running down, that
// fades with the stain. On the stains when the window draws them; the
// battle never reads it.

#include <array>
#include <optional>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace zp {

class GameObject;
class MeshRenderer;

// Where on a side wall the blood of a death at `at` lands: the point on the
// wall's face (a little off it, towards the road) and the splash's size;
// none when the wall is out of reach or the death is beside an alley
// between two house fronts. Near a front's end the mark moves in so that
// all of the spatter stays on the front.
struct WallMark {
    Vector3 at;
    float size = 0;
    float side = 1;  // +1 the right wall, -1 the left
};
std::optional<WallMark> WallMarkFor(Vector3 at);

class WallSplash : public Component {
public:
    static constexpr Ticks kTicks = Ticks::LateUpdate;
    static constexpr float kReach = 4.0f;  // m from the wall's face
    static constexpr int kDrops = 6;       // spattered round the splash and running down from it

    // Children of the stain, so the stain's fade tints them.
    Ref<MeshRenderer> splash;
    std::array<Ref<MeshRenderer>, kDrops> drops;

protected:
    void OnEnable() override { LateUpdate(); }
    void LateUpdate() override;
};

// Gives the stain `stain` its splash on the wall.
void AddWallSplash(GameObject& stain);

}  // namespace zp
