/*
 * Builds a zombie's skinned mesh from tubes: one for the torso with neck and head, two for the
 * arms, two for the legs, and more for the feet and for what is worn on head or back. The tube
 * functions turn tables of sections into rings sized by the look, and Bound ties a ring to one
 * bone or to a blend of two. BuildZombieBody thins the rings for coarse bodies and hands each tube
 * to AddTube with a callback into one shared Dresser, which colours a point by its place on the
 * body.
 */
#include "scene/ZombieBody.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <tuple>
#include <vector>

#include "scene/BodyLoft.h"
#include "scene/ZombieSkeleton.h"

namespace zp {
namespace {

Color Mix(Color a, Color b, float t) { return Color::Lerp(a, b, std::clamp(t, 0.0f, 1.0f)); }
// Alpha is left as it is; a factor above 1 brightens, which Dirt uses slightly.
Color Shade(Color c, float f) { return {c.r * f, c.g * f, c.b * f, c.a}; }

// A joint of a chain of bones along one axis: where it lies and which bone
// begins there.
struct ChainJoint {
    float at;
    int bone;
};

// The ring binding at `t` along a chain that starts with `first`: blended
// across the nearest joint.
LoftRing Bound(LoftRing ring, float t, int first, const std::vector<ChainJoint>& joints, float width) {
    int below = first;
    // The joints must be sorted by rising `at`, because the loop stops at the first one that has
    // no effect yet. A blend of 1 means the joint is passed: its bone becomes `below` and the
    // search goes on. A partial blend returns with both bones set, and a ring that ends between
    // joints falls through to a single bone.
    for (const ChainJoint& joint : joints) {
        const float blend = JointBlend(t, joint.at, width);
        if (blend <= 0) break;
        ring.bone = below;
        ring.nextBone = joint.bone;
        ring.blend = blend;
        below = joint.bone;
        if (blend < 1) return ring;
    }
    ring.bone = below;
    ring.nextBone = -1;
    ring.blend = 0;
    return ring;
}

// How the body is dressed, point by point.
class Dresser {
public:
    // Only a reference to the look is kept, so the look must outlive the Dresser. The wounds come
    // from the seed alone, so meshes of different detail built from one look carry them at the
    // same spots.
    explicit Dresser(const BodyLook& look) : look_(look), h_(look.height) { PlaceWounds(); }

    // Cloth over skin: torn along its edge and with a few holes.
    Color Cloth(Color cloth, const LoftPoint& p, float edgeDistance, int part) const {
        // Points with the same truncated `around * 14` share one shift of the edge, which makes
        // tatters instead of noise, and `part` gives each garment its own pattern. At tear 1 the
        // shift reaches 0.045 of y either way; at tear 0 the edge is straight.
        const float ragged = (Hash01(look_.seed, static_cast<std::uint32_t>(p.around * 14.0f), part) - 0.5f);
        if (edgeDistance + ragged * look_.tear * 0.09f < 0) return Skin(p);
        // The draw is made per cell of space, so neighbouring points fall into the same hole. At
        // tear 0.3 the threshold is 0.036, or roughly one cell in 28.
        if (Hash01(look_.seed, Cell(p.position), 7) < look_.tear * 0.12f) return Shade(Skin(p), 0.8f);  // a hole
        return Wounded(Dirt(cloth, p), p, 0.6f);
    }

    Color Skin(const LoftPoint& p) const { return Wounded(Dirt(look_.skin, p), p, 1.0f); }

    // Heights are divided by the body's height before they are compared, so the limits here match
    // the unscaled numbers in the section tables. The tests run from the top down, and each one
    // relies on those above it having failed.
    Color Torso(const LoftPoint& p) const {
        const float y = p.position.y / h_;
        if (y > 1.56f) return Head(p);
        if (y > 1.49f) return Skin(p);  // the neck
        const float waist = 1.0f;
        // The hem is in metres and y is not, hence the division. A hem of 0.35 at height 1 lowers
        // the line from 1.0 to 0.65, below the lowest torso ring at 0.86, so the whole tube takes
        // the shirt.
        if (y >= waist - look_.hem / h_) return Cloth(look_.shirt, p, 1.49f - y, 1);
        // An edge distance of 1 is far more than any ragged shift, so the trousers do not fray at
        // the waist; they can still have holes.
        return Cloth(look_.pants, p, 1.0f, 2);
    }

    Color Head(const LoftPoint& p) const {
        const float y = p.position.y / h_;
        const bool hair = look_.headwear == BodyLook::Headwear::Hair && y > 1.76f - 0.04f * p.outward.z;
        if (hair) return Dirt(Shade(look_.extra, 0.7f), p);
        // Points facing well to the front are left out, which keeps the face open.
        if (look_.headwear == BodyLook::Headwear::Hood && y > 1.6f && p.outward.z < 0.55f) {
            return Dirt(look_.extra, p);
        }
        // Dark hollows for the mouth under the glowing eyes.
        if (p.outward.z > 0.8f && std::fabs(y - 1.645f) < 0.02f) return Shade(look_.skin, 0.35f);
        return Skin(p);
    }

    Color Arm(const LoftPoint& p) const {
        const float y = p.position.y / h_;
        // The sleeve covers what lies above `end`. For no sleeves, 1.55 is above the top arm ring
        // at 1.50, and the gap of 0.05 exceeds the largest ragged shift of 0.045, so no scrap of
        // shirt appears at the shoulder. Short sleeves stop above the elbow at 1.17, long ones
        // above the wrist at 0.91.
        const float end = look_.sleeves == BodyLook::Sleeves::None    ? 1.55f
                          : look_.sleeves == BodyLook::Sleeves::Short ? 1.30f
                                                                      : 0.96f;
        return Cloth(look_.shirt, p, y - end, 3);
    }

    Color Leg(const LoftPoint& p) const {
        const float y = p.position.y / h_;
        const float end = look_.legs == BodyLook::Legs::Shorts ? 0.58f : 0.13f;
        // Shoes are painted on the leg's lower end as well, since a coarse body has no foot tubes
        // to show them.
        if (y < 0.12f) return Foot(p);
        return Cloth(look_.pants, p, y - end, 4);
    }

    Color Foot(const LoftPoint& p) const { return look_.bareFeet ? Skin(p) : Dirt(look_.shoes, p); }
    Color Extra(const LoftPoint& p) const { return Dirt(look_.extra, p); }

private:
    static std::uint32_t Cell(Vector3 p) {
        // Cells are 1/18 of a metre wide. Floor keeps the cells on both sides of zero the same
        // size, where plain truncation would merge them, and the offset makes small negative
        // indices positive before the cast.
        auto q = [](float v) { return static_cast<std::uint32_t>(static_cast<int>(std::floor(v * 18.0f)) + 512); };
        return q(p.x) * 73856093u ^ q(p.y) * 19349663u ^ q(p.z) * 83492791u;
    }

    Color Dirt(Color c, const LoftPoint& p) const {
        return Shade(c, 0.8f + 0.22f * Hash01(look_.seed, Cell(p.position), 3));
    }

    // A wound: raw flesh round a dark centre, a little less on cloth.
    Color Wounded(Color c, const LoftPoint& p, float strength) const {
        // The first wound that holds the point decides alone, so overlapping wounds do not add up.
        for (const Wound& w : wounds_) {
            const float d = Vector3::Distance(p.position, w.centre) / w.radius;
            if (d < 1.0f) {
                // Both mixes depend on the distance d as a share of the radius. Halfway out, at d
                // = 0.5, the flesh is midway between raw and dark, and on cloth it covers 0.6 *
                // 0.75 = 0.45 of the colour beneath; at the rim it fades to nothing.
                const Color flesh = Mix(Color{0.55f, 0.08f, 0.07f}, Color{0.25f, 0.02f, 0.03f}, 1.0f - d);
                return Mix(c, flesh, strength * (1.0f - d * d));
            }
        }
        return c;
    }

    void PlaceWounds() {
        const float h = h_, g = look_.build;
        // Sideways places follow the build and heights follow the body's height, while the depth
        // stays in fixed metres.
        const Vector3 spots[] = {{0.08f * g, 1.33f * h, 0.14f},   {-0.09f * g, 1.12f * h, 0.15f},
                                 {-0.24f * g, 1.3f * h, 0.03f},   {0.13f * g, 0.7f * h, 0.06f},
                                 {0.04f * g, 1.25f * h, -0.14f},  {-0.06f * g, 1.52f * h, 0.04f},
                                 {0.26f * g, 1.05f * h, 0.03f},   {-0.12f * g, 0.35f * h, 0.05f}};
        for (int i = 0; i < std::clamp(look_.wounds, 0, 4); ++i) {
            // Picks are independent, so two wounds may land on the same spot. A draw of 0.3 gives
            // 2.4 and so spot 2; the min below guards the index should the draw reach 1.
            const auto pick = static_cast<std::size_t>(Hash01(look_.seed, 11, static_cast<std::uint32_t>(i)) * 8.0f);
            const float radius = 0.05f + 0.05f * Hash01(look_.seed, 12, static_cast<std::uint32_t>(i));
            wounds_.push_back({spots[std::min<std::size_t>(pick, 7)], radius});
        }
    }

    struct Wound {
        Vector3 centre;
        float radius;
    };
    const BodyLook& look_;
    float h_;
    std::vector<Wound> wounds_;
};

LoftTube TorsoTube(const BodyLook& look) {
    const float h = look.height, g = look.build, b = look.belly;
    struct Section {
        float y, w, d, z;
    };
    // Rings run from the hips up to the crown, in rising height as Bound needs with these joints.
    // The belly widens and deepens the two rings at 1.08 and 1.18 and moves them forward, so it
    // bulges in front more than behind.
    const Section sections[] = {
        {0.86f, 0.12f, 0.10f, 0.0f},  {0.92f, 0.17f, 0.12f, 0.0f},
        {1.00f, 0.175f, 0.125f, 0.0f}, {1.08f, 0.17f + 0.05f * b, 0.12f + 0.07f * b, 0.03f * b},
        {1.18f, 0.17f + 0.04f * b, 0.12f + 0.06f * b, 0.03f * b}, {1.28f, 0.185f, 0.125f + 0.02f * b, 0.01f},
        {1.38f, 0.20f, 0.13f, 0.0f},  {1.46f, 0.19f, 0.115f, -0.01f},
        {1.50f, 0.11f, 0.085f, -0.005f}, {1.54f, 0.058f, 0.058f, 0.0f},
        {1.59f, 0.056f, 0.06f, 0.01f}, {1.62f, 0.085f, 0.095f, 0.03f},
        {1.68f, 0.10f, 0.11f, 0.03f}, {1.75f, 0.105f, 0.115f, 0.02f},
        {1.82f, 0.09f, 0.10f, 0.01f}, {1.87f, 0.05f, 0.06f, 0.0f},
    };
    const std::vector<ChainJoint> joints = {
        {1.12f * h, kSpine}, {1.32f * h, kChest}, {1.53f * h, kNeck}, {1.60f * h, kHead}};
    LoftTube tube;
    for (const Section& s : sections) {
        // Shoulders and hips are wider with the build; the head is not.
        const float width = s.y < 1.5f ? s.w * g : s.w;
        // Depth follows only half of the build: at 1.4 the ring at 1.38 is 1.4 times as wide but
        // 1.2 times as deep. The ring at 1.50 already counts as neck and keeps its size.
        LoftRing ring{{0, s.y * h, s.z}, width, s.y < 1.5f ? s.d * (0.5f + 0.5f * g) : s.d, kHips};
        tube.rings.push_back(Bound(ring, s.y * h, kHips, joints, 0.045f * h));
    }
    return tube;
}

LoftTube ArmTube(const BodyLook& look, float side) {
    const float h = look.height, g = look.build;
    // The joints below use `upper + 1` and `upper + 2`, so the bones of one arm must stay
    // consecutive in the skeleton's numbering.
    const int upper = side < 0 ? kUpperArmL : kUpperArmR;
    struct Section {
        float y, x, r;
    };
    const Section sections[] = {{1.50f, 0.19f, 0.05f},  {1.46f, 0.215f, 0.06f}, {1.36f, 0.23f, 0.055f},
                                {1.24f, 0.245f, 0.048f}, {1.17f, 0.25f, 0.044f}, {1.05f, 0.26f, 0.042f},
                                {0.94f, 0.27f, 0.034f},  {0.90f, 0.272f, 0.04f},  {0.84f, 0.275f, 0.042f},
                                {0.78f, 0.275f, 0.025f}};
    const std::vector<ChainJoint> joints = {{1.17f * h, upper + 1}, {0.91f * h, upper + 2}};
    LoftTube tube;
    // The chain runs downwards: measure it as height fallen from the shoulder.
    std::vector<ChainJoint> fallen;
    // Bound wants rising positions, and heights fall along the arm. At height 1 the joint at 1.17
    // becomes 0.33 and the one at 0.91 becomes 0.59.
    for (const ChainJoint& j : joints) fallen.push_back({1.5f * h - j.at, j.bone});
    for (const Section& s : sections) {
        const bool hand = s.y < 0.93f;  // flat: narrow across, long to the front, the palm inwards
        LoftRing ring{{side * s.x * g, s.y * h, hand ? 0.01f : -0.01f}, hand ? s.r * 0.6f : s.r,
                      hand ? s.r * 1.2f : s.r * 0.95f, upper};
        tube.rings.push_back(Bound(ring, 1.5f * h - s.y * h, upper, fallen, 0.04f * h));
    }
    tube.side = Vector3::Right();
    tube.front = Vector3::Forward();
    return tube;
}

LoftTube LegTube(const BodyLook& look, float side) {
    const float h = look.height, g = look.build;
    const int thigh = side < 0 ? kThighL : kThighR;
    struct Section {
        float y, x, r;
    };
    const Section sections[] = {{0.98f, 0.10f, 0.09f}, {0.88f, 0.11f, 0.095f}, {0.74f, 0.115f, 0.08f},
                                {0.60f, 0.12f, 0.065f}, {0.50f, 0.12f, 0.06f},  {0.40f, 0.12f, 0.062f},
                                {0.26f, 0.12f, 0.05f},  {0.12f, 0.12f, 0.042f}, {0.07f, 0.12f, 0.04f}};
    // The chain begins at the hips, so the top of the leg is bound to them and the thigh takes
    // over round its joint. As with the arms, the leg's bones must be numbered in a row, and the
    // distances fallen must rise.
    std::vector<ChainJoint> fallen = {{1.0f * h - 0.92f * h, thigh},
                                      {1.0f * h - 0.50f * h, thigh + 1},
                                      {1.0f * h - 0.09f * h, thigh + 2}};
    LoftTube tube;
    for (const Section& s : sections) {
        // Legs thicken less than the build: 1.4 gives 1.16 across and 1.12 in depth.
        LoftRing ring{{side * s.x * g, s.y * h, 0.0f}, s.r * (0.6f + 0.4f * g), s.r * (0.7f + 0.3f * g), kHips};
        tube.rings.push_back(Bound(ring, 1.0f * h - s.y * h, kHips, fallen, 0.04f * h));
    }
    return tube;
}

LoftTube FootTube(const BodyLook& look, float side) {
    const float h = look.height, g = look.build;
    const int foot = side < 0 ? kFootL : kFootR;
    LoftTube tube;
    tube.side = Vector3::Right();
    // The foot's rings follow one another along z, so their second axis points up instead of
    // forward.
    tube.front = Vector3::Up();
    // The same offset as the lower leg's rings, so the foot stays under the ankle at any build.
    const float x = side * 0.12f * g;
    for (const auto& [z, w, t] : {std::tuple{-0.06f, 0.035f, 0.04f}, std::tuple{0.0f, 0.05f, 0.045f},
                                  std::tuple{0.10f, 0.055f, 0.035f}, std::tuple{0.17f, 0.04f, 0.025f}}) {
        tube.rings.push_back(LoftRing{{x, 0.045f * h, z}, w, t, foot});
    }
    return tube;
}

// A ring of sections about the head (a helmet, a crown) or on the back.
LoftTube Rigid(int bone, std::initializer_list<LoftRing> rings, Vector3 side, Vector3 front) {
    LoftTube tube{std::vector<LoftRing>(rings), side, front};
    // One bone for all the rings keeps the piece stiff: it turns with that bone and does not bend.
    for (LoftRing& ring : tube.rings) ring.bone = bone;
    return tube;
}

void AddWear(SkinnedMesh& mesh, const BodyLook& look, const Dresser& dress, int around) {
    const float h = look.height;
    auto extra = [&dress](const LoftPoint& p) { return dress.Extra(p); };
    const Vector3 x = Vector3::Right(), z = Vector3::Forward();
    // Hair and hood add no geometry and take the default branch, because Dresser::Head paints them
    // on the head itself.
    switch (look.headwear) {
        case BodyLook::Headwear::Helmet:
            AddTube(mesh, Rigid(kHead, {{{0, 1.71f * h, 0.02f}, 0.125f, 0.135f}, {{0, 1.80f * h, 0.02f}, 0.115f, 0.125f},
                                        {{0, 1.88f * h, 0.02f}, 0.07f, 0.08f}}, x, z),
                    around, extra);
            break;
        case BodyLook::Headwear::Crown:
            AddTube(mesh, Rigid(kHead, {{{0, 1.84f * h, 0.01f}, 0.085f, 0.09f}, {{0, 1.95f * h, 0.01f}, 0.1f, 0.105f}},
                                x, z),
                    around, extra);
            break;
        case BodyLook::Headwear::Horns:
            for (float s : {-1.0f, 1.0f}) {
                AddTube(mesh, Rigid(kHead, {{{s * 0.06f, 1.80f * h, 0.03f}, 0.03f, 0.03f},
                                            {{s * 0.12f, 1.90f * h, 0.02f}, 0.018f, 0.018f},
                                            {{s * 0.13f, 1.98f * h, 0.0f}, 0.006f, 0.006f}}, x, z),
                        around <= 4 ? around : 6, extra);
            }
            break;
        default:
            break;
    }
    switch (look.back) {
        case BodyLook::Back::Backpack:
            // Four points round give the pack a boxy shape at every detail.
            AddTube(mesh, Rigid(kChest, {{{0, 1.05f * h, -0.17f}, 0.15f, 0.07f}, {{0, 1.40f * h, -0.17f}, 0.15f, 0.07f}},
                                x, z),
                    4, extra);
            break;
        case BodyLook::Back::Tank:
            AddTube(mesh, Rigid(kChest, {{{0, 1.02f * h, -0.24f}, 0.1f, 0.1f}, {{0, 1.45f * h, -0.24f}, 0.1f, 0.1f}},
                                x, z),
                    around, extra);
            break;
        case BodyLook::Back::None:
            break;
    }
}

// A far body needs fewer rings: every `step`th one, the ends kept.
LoftTube Thinned(LoftTube tube, bool thin, std::size_t step = 2) {
    // Short tubes stay whole, which also ensures that `kept` is not empty when its last ring is
    // read below.
    if (!thin || tube.rings.size() <= 3) return tube;
    std::vector<LoftRing> kept;
    for (std::size_t i = 0; i < tube.rings.size(); i += step) kept.push_back(tube.rings[i]);
    // The step may or may not land on the last ring. Sixteen torso rings at step 4 keep 0, 4, 8
    // and 12, and ring 15 is added here; ten arm rings at step 3 end on ring 9, which must not be
    // added twice.
    if (kept.back().centre != tube.rings.back().centre) kept.push_back(tube.rings.back());
    tube.rings = std::move(kept);
    return tube;
}

}  // namespace

SkinnedMesh BuildZombieBody(const BodyLook& look, int around) {
    around = std::max(around, 4);
    const bool thin = around <= 6;
    // The shade's body keeps the rings at the hips, belly, shoulders, head and
    // crown, and at each limb's joints.
    const bool shade = around <= 4;
    const Dresser dress(look);
    SkinnedMesh mesh;
    AddTube(mesh, Thinned(TorsoTube(look), thin, shade ? 4 : 2), around,
            [&dress](const LoftPoint& p) { return dress.Torso(p); });
    // Limbs are slimmer and get two thirds of the points, but no fewer than 4: 12 round the torso
    // gives 8, and 5 gives 3, raised to 4.
    const int limb = std::max(4, around * 2 / 3);
    const std::size_t limbStep = shade ? 4 : 3;
    for (float side : {-1.0f, 1.0f}) {
        AddTube(mesh, Thinned(ArmTube(look, side), thin, limbStep), limb,
                [&dress](const LoftPoint& p) { return dress.Arm(p); });
        AddTube(mesh, Thinned(LegTube(look, side), thin, limbStep), limb,
                [&dress](const LoftPoint& p) { return dress.Leg(p); });
        // A far body's legs end in their caps: its feet are a few pixels.
        if (!thin) AddTube(mesh, FootTube(look, side), limb, [&dress](const LoftPoint& p) { return dress.Foot(p); });
    }
    AddWear(mesh, look, dress, around);
    // Comes after the last tube, since it closes the mesh as a whole.
    mesh.Finish();
    return mesh;
}

}  // namespace zp
