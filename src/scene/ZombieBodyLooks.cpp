/*
 * Holds the table of looks by zombie model and derives a copy's own look from it. A lookup goes
 * through RowOf, which gives both the base look and the flag that limits how far a copy may stray.
 * VaryBodyLook then draws numbers from a hash of the seed and a counter, so the same kind, model
 * and seed give the same look. Special kinds leave it early with their clothes and headwear
 * untouched, while the others go on to draw new clothes.
 */
#include "scene/ZombieBodyLooks.h"

#include <algorithm>
#include <array>

#include "scene/ArtHash.h"

namespace zp {
namespace {

using Sleeves = BodyLook::Sleeves;
using Legs = BodyLook::Legs;
using Headwear = BodyLook::Headwear;
using Back = BodyLook::Back;

constexpr Color kSkinGreen{0.45f, 0.62f, 0.38f};
constexpr Color kSkinGrey{0.55f, 0.58f, 0.52f};
constexpr Color kSkinPale{0.70f, 0.72f, 0.60f};

struct KindRow {
    int model;
    bool special;  // its colours tell its kind: copies keep them
    BodyLook look;
};

// Fills in what tells kinds apart. Belly, hem, tear, wounds, bare feet and seed keep the defaults
// of BodyLook, and Kinds changes a few of them afterwards.
BodyLook Look(Color skin, Color shirt, Color pants, float build, float height, Sleeves sleeves, Legs legs,
              Headwear headwear = Headwear::Hair, Color extra = {0.2f, 0.17f, 0.12f}, Back back = Back::None) {
    BodyLook look;
    look.skin = skin;
    look.shirt = shirt;
    look.pants = pants;
    look.build = build;
    look.height = height;
    look.sleeves = sleeves;
    look.legs = legs;
    look.headwear = headwear;
    look.extra = extra;
    look.back = back;
    return look;
}

// Built once, on the first call. Row 0 doubles as the fallback for unknown models, so model 1 must
// stay first; the other rows are found by their model number, not by position.
const std::array<KindRow, 19>& Kinds() {
    static const std::array<KindRow, 19> kinds = [] {
        std::array<KindRow, 19> k{};
        k[0] = {1, false, Look(kSkinGreen, {0.35f, 0.30f, 0.55f}, {0.25f, 0.22f, 0.20f}, 1.0f, 1.0f, Sleeves::Short, Legs::Long)};
        k[1] = {2, false, Look(kSkinPale, {0.75f, 0.20f, 0.18f}, {0.20f, 0.25f, 0.45f}, 0.88f, 0.96f, Sleeves::Long, Legs::Long)};
        k[2] = {3, false, Look(kSkinGrey, {0.30f, 0.28f, 0.25f}, {0.18f, 0.18f, 0.18f}, 1.35f, 1.1f, Sleeves::None, Legs::Long,
                               Headwear::Horns, {0.9f, 0.85f, 0.7f})};
        k[3] = {4, false, Look({0.55f, 0.65f, 0.35f}, {0.60f, 0.55f, 0.40f}, {0.30f, 0.25f, 0.20f}, 1.45f, 0.95f, Sleeves::Short, Legs::Shorts)};
        k[4] = {5, false, Look(kSkinGreen, {0.5f, 0.5f, 0.5f}, {0.3f, 0.3f, 0.3f}, 1.0f, 1.0f, Sleeves::Long, Legs::Long)};
        k[5] = {6, true, Look({0.45f, 0.50f, 0.75f}, {0.20f, 0.20f, 0.45f}, {0.15f, 0.15f, 0.30f}, 0.9f, 1.0f, Sleeves::Long, Legs::Long,
                              Headwear::Hood, {0.12f, 0.12f, 0.32f})};
        k[6] = {7, true, Look(kSkinGreen, {0.40f, 0.45f, 0.20f}, {0.25f, 0.30f, 0.15f}, 1.0f, 1.0f, Sleeves::Short, Legs::Long,
                              Headwear::Hair, {0.45f, 0.35f, 0.2f}, Back::Backpack)};
        k[7] = {8, true, Look(kSkinPale, {0.92f, 0.92f, 0.90f}, {0.70f, 0.75f, 0.75f}, 1.0f, 1.0f, Sleeves::Long, Legs::Long,
                              Headwear::Crown, {1.0f, 0.85f, 0.2f})};
        k[8] = {9, true, Look(kSkinGrey, {0.25f, 0.30f, 0.40f}, {0.20f, 0.20f, 0.25f}, 1.1f, 1.0f, Sleeves::Long, Legs::Long,
                              Headwear::Helmet, {0.22f, 0.25f, 0.3f})};
        k[9] = {10, true, Look({0.60f, 0.50f, 0.40f}, {0.85f, 0.75f, 0.15f}, {0.25f, 0.25f, 0.25f}, 0.8f, 0.92f, Sleeves::None, Legs::Shorts)};
        k[10] = {11, true, Look({0.32f, 0.22f, 0.16f}, {0.80f, 0.35f, 0.10f}, {0.30f, 0.15f, 0.10f}, 1.1f, 1.0f, Sleeves::Short, Legs::Long,
                                Headwear::None, {0.8f, 0.2f, 0.1f}, Back::Tank)};
        k[11] = {12, true, Look({0.50f, 0.70f, 0.55f}, {0.20f, 0.55f, 0.50f}, {0.15f, 0.35f, 0.30f}, 1.4f, 1.12f, Sleeves::None, Legs::Shorts,
                                Headwear::None)};
        k[12] = {13, true, Look(kSkinPale, {0.95f, 0.78f, 0.18f}, {0.60f, 0.45f, 0.10f}, 0.9f, 0.92f, Sleeves::Long, Legs::Long,
                                Headwear::Crown, {1.0f, 0.85f, 0.2f})};
        k[13] = {14, true, Look(kSkinGreen, {0.20f, 0.65f, 0.85f}, {0.15f, 0.30f, 0.45f}, 1.2f, 1.1f, Sleeves::Short, Legs::Long)};
        k[14] = {15, true, Look(kSkinGrey, {0.85f, 0.70f, 0.25f}, {0.45f, 0.35f, 0.15f}, 1.25f, 1.1f, Sleeves::Long, Legs::Long,
                                Headwear::Helmet, {0.75f, 0.6f, 0.2f})};
        k[15] = {16, true, Look({0.55f, 0.45f, 0.70f}, {0.45f, 0.25f, 0.60f}, {0.25f, 0.15f, 0.35f}, 1.2f, 1.1f, Sleeves::Long, Legs::Long)};
        k[16] = {17, false, Look(kSkinGreen, {0.30f, 0.50f, 0.30f}, {0.35f, 0.30f, 0.25f}, 1.05f, 1.02f, Sleeves::Long, Legs::Long,
                                 Headwear::Helmet, {0.3f, 0.33f, 0.3f})};
        k[17] = {18, false, Look(kSkinPale, {0.55f, 0.35f, 0.25f}, {0.25f, 0.25f, 0.35f}, 0.95f, 0.97f, Sleeves::Short, Legs::Long)};
        k[18] = {19, false, Look(kSkinGreen, {0.85f, 0.45f, 0.60f}, {0.20f, 0.20f, 0.20f}, 0.85f, 0.95f, Sleeves::None, Legs::Shorts)};
        // These settings are not parameters of Look, so they are set by index, which is the model
        // number less one: index 11 is model 12.
        k[11].look.belly = 1.0f;
        k[11].look.wounds = 4;
        k[3].look.belly = 0.8f;
        k[10].look.bareFeet = true;  // burnt through
        return k;
    }();
    return kinds;
}

const KindRow& RowOf(int model) {
    for (const KindRow& row : Kinds()) {
        if (row.model == model) return row;
    }
    // Any number not in the table is dressed as the first row, which is not special, so its copies
    // get the full variety.
    return Kinds()[0];
}

constexpr Color kShirts[] = {{0.35f, 0.30f, 0.55f}, {0.62f, 0.20f, 0.18f}, {0.55f, 0.55f, 0.52f}, {0.25f, 0.40f, 0.28f},
                             {0.70f, 0.62f, 0.45f}, {0.20f, 0.30f, 0.50f}, {0.75f, 0.72f, 0.68f}, {0.45f, 0.28f, 0.18f}};
constexpr Color kPants[] = {{0.20f, 0.25f, 0.45f}, {0.25f, 0.22f, 0.20f}, {0.35f, 0.32f, 0.25f},
                            {0.15f, 0.15f, 0.15f}, {0.40f, 0.38f, 0.30f}};
constexpr Color kGreySkin{0.58f, 0.60f, 0.57f};
constexpr Color kGreenSkin{0.40f, 0.60f, 0.32f};

template <typename T, std::size_t N>
const T& Pick(const T (&list)[N], float u) {
    // A draw of 0.7 over eight entries gives 5.6 and so entry 5. The min catches a draw of exactly
    // 1, which would point one past the end.
    return list[std::min(static_cast<std::size_t>(u * static_cast<float>(N)), N - 1)];
}

}  // namespace

BodyLook KindBodyLook(int model) { return RowOf(model).look; }

// The special flag is looked up by `model`, not read from `kind`, so the two must belong together.
BodyLook VaryBodyLook(const BodyLook& kind, int model, std::uint32_t seed) {
    const bool special = RowOf(model).special;
    // Each call hashes the next counter value, so a result depends on its place in the order.
    // Adding, removing or moving a draw changes every later trait of existing copies; new draws
    // disturb least at the end.
    auto next = [seed, i = 0u]() mutable { return Hash01(seed, 0x51u, i++); };
    BodyLook look = kind;
    look.seed = seed;
    // Height varies by 5 percent either way and build by 8, both as factors on the kind's own, so
    // a big kind stays big.
    look.height *= 0.95f + 0.1f * next();
    look.build *= 0.92f + 0.16f * next();
    // The shift runs from -0.48 to 0.32. For a kind without a belly, draws up to 0.6 are clamped
    // to 0 and a draw of 0.9 gives 0.24; a full belly of 1 does not fall below 0.52.
    look.belly = std::clamp(look.belly + (next() - 0.6f) * 0.8f, 0.0f, 1.0f);
    look.tear = 0.1f + 0.7f * next();
    // The draw alone gives 0 to 3, and the kind's own count is the least a copy can have, so a
    // kind with 4 keeps all of them.
    look.wounds = std::max(look.wounds, static_cast<int>(next() * 4.0f));
    // Skin tones between grey and green; a special kind keeps its own, a little varied.
    const float tone = next();
    // A special skin moves at most a quarter of the way to grey. The others start from the grey to
    // green range and take only 30 percent of the kind's tone.
    look.skin = special ? Color::Lerp(kind.skin, kGreySkin, 0.25f * tone)
                        : Color::Lerp(Color::Lerp(kGreySkin, kGreenSkin, tone), kind.skin, 0.3f);
    // Size, belly, tears, wounds and skin are settled by now; everything after this line would
    // hide the colours and cut that mark a special kind.
    if (special) return look;
    look.shirt = Pick(kShirts, next());
    look.pants = Pick(kPants, next());
    // Relies on Sleeves having three values numbered from 0; the min keeps a draw of 1 on the
    // last.
    look.sleeves = static_cast<BodyLook::Sleeves>(std::min(static_cast<int>(next() * 3.0f), 2));
    look.legs = next() < 0.25f ? BodyLook::Legs::Shorts : BodyLook::Legs::Long;
    look.hem = next() < 0.15f ? 0.35f : 0.0f;  // now and then a coat
    look.bareFeet = next() < 0.2f;
    // Horns and helmets of ordinary kinds keep their shape and colour; only hair is redrawn.
    if (look.headwear == BodyLook::Headwear::Hair) {
        look.extra = Color::Lerp(Color{0.12f, 0.1f, 0.08f}, Color{0.45f, 0.38f, 0.3f}, next());
        if (next() < 0.25f) look.headwear = BodyLook::Headwear::None;  // bald
    }
    return look;
}

}  // namespace zp
