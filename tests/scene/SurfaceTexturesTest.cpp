#include "scene/SurfaceTextures.h"

#include <cmath>
#include <algorithm>
#include <cstdlib>

#include <gtest/gtest.h>

namespace zp {
namespace {

constexpr int kSize = 64;  // small: the rules hold at every size

// The mean difference between neighbouring rows (or columns): the mean and
// the largest inside the picture, and the one across the wrap from the last
// to the first. A seam is a step larger than any inside.
struct Seams {
    float inside = 0;
    float largest = 0;
    float across = 0;
};

Seams Measure(const TextureLevel& level, bool rows) {
    const int n = rows ? level.height : level.width, m = rows ? level.width : level.height;
    Seams seams;
    for (int i = 0; i < n; ++i) {
        double step = 0;
        for (int j = 0; j < m; ++j) {
            const Color a = rows ? level.At(j, i) : level.At(i, j);
            const Color b = rows ? level.At(j, i + 1) : level.At(i + 1, j);
            step += std::fabs(a.r - b.r) + std::fabs(a.g - b.g) + std::fabs(a.b - b.b);
        }
        const auto mean = static_cast<float>(step / m);
        if (i == n - 1) {
            seams.across = mean;
        } else {
            seams.inside += mean / static_cast<float>(n - 1);
            seams.largest = std::max(seams.largest, mean);
        }
    }
    return seams;
}

TEST(SurfaceTexturesTest, EverySurfaceTilesWithNoSeam) {
    for (int i = 0; i < kSurfaceCount; ++i) {
        const Texture t = MakeSurface(static_cast<Surface>(i), kSize);
        for (bool rows : {true, false}) {
            const Seams s = Measure(t.base(), rows);
            EXPECT_LE(s.across, s.largest * 1.05f + 0.005f) << t.name << (rows ? " top to bottom" : " side to side");
        }
    }
}

TEST(SurfaceTexturesTest, SameSizeSamePictureAndFullMipChains) {
    for (int i = 0; i < kSurfaceCount; ++i) {
        const auto surface = static_cast<Surface>(i);
        const Texture a = MakeSurface(surface, kSize), b = MakeSurface(surface, kSize);
        EXPECT_EQ(a.name, SurfaceName(surface));
        ASSERT_EQ(a.levels.size(), 7u) << a.name;  // 64, 32, ... 1
        for (std::size_t l = 0; l < a.levels.size(); ++l) {
            EXPECT_EQ(a.levels[l].width, kSize >> l);
            EXPECT_EQ(a.levels[l].rgba, b.levels[l].rgba) << a.name << " level " << l;
        }
    }
}

// Each surface shows something (not one flat colour) and differs from the others.
TEST(SurfaceTexturesTest, SurfacesHaveDetailAndDiffer) {
    const std::vector<Texture> all = MakeSurfaces(kSize);
    ASSERT_EQ(all.size(), static_cast<std::size_t>(kSurfaceCount));
    for (std::size_t i = 0; i < all.size(); ++i) {
        EXPECT_GT(Measure(all[i].base(), true).inside, 0.01f) << all[i].name;
        for (std::size_t j = i + 1; j < all.size(); ++j) {
            EXPECT_NE(all[i].levels.back().rgba, all[j].levels.back().rgba) << all[i].name << " " << all[j].name;
        }
    }
    // A lit window glows: the lit front is brighter on the whole than the dark one.
    const Color dark = all[static_cast<std::size_t>(Surface::Facade)].levels.back().At(0, 0);
    const Color lit = all[static_cast<std::size_t>(Surface::FacadeLit)].levels.back().At(0, 0);
    EXPECT_GT(lit.r + lit.g, dark.r + dark.g + 0.1f);
}

}  // namespace
}  // namespace zp
