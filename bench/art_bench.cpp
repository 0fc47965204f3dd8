// What the window's art costs at start-up: painting every surface with its
// mip chain, building the zombie bodies (every model, every variant, its
// two details and its shadow body), and posing one body for a frame (its
// clip sampled and blended, the bone matrices made). None of it runs
// without a window.
#include <benchmark/benchmark.h>

#include "platform/animation/ClipPlayer.h"
#include "platform/animation/Skeleton.h"
#include "scene/SurfaceTextures.h"
#include "scene/ZombieBody.h"
#include "scene/ZombieBodyArt.h"
#include "scene/ZombieBodyLooks.h"
#include "scene/ZombieClips.h"
#include "scene/ZombieSkeleton.h"

namespace zp {
namespace {

void BM_PaintSurfaces(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(MakeSurfaces());
}
BENCHMARK(BM_PaintSurfaces)->Unit(benchmark::kMillisecond);

// One surface at a time, in the order of Surface: what each adds to the start-up.
void BM_PaintSurface(benchmark::State& state) {
    const auto surface = static_cast<Surface>(state.range(0));
    for (auto _ : state) benchmark::DoNotOptimize(MakeSurface(surface));
    state.SetLabel(SurfaceName(surface));
}
BENCHMARK(BM_PaintSurface)->DenseRange(0, kSurfaceCount - 1)->Unit(benchmark::kMillisecond);

void BM_BuildBodies(benchmark::State& state) {
    for (auto _ : state) {
        for (int model = 1; model <= 19; ++model) {
            for (int variant = 0; variant < kBodyVariants; ++variant) {
                const BodyLook look = VaryBodyLook(KindBodyLook(model), model, static_cast<std::uint32_t>(variant));
                benchmark::DoNotOptimize(BuildZombieBody(look));
                benchmark::DoNotOptimize(BuildZombieBody(look, kFarBodyDetail));
                benchmark::DoNotOptimize(BuildZombieBody(look, kShadowBodyDetail));
            }
        }
    }
}
BENCHMARK(BM_BuildBodies)->Unit(benchmark::kMillisecond);

void BM_PoseBody(benchmark::State& state) {
    const Skeleton skeleton = ZombieSkeleton();
    ClipPlayer player;
    player.Reset(skeleton.size());
    player.Play(ZombieClipOf(ZombieClip::Shamble), 0.0f);
    player.Advance(0.5f);
    player.Play(ZombieClipOf(ZombieClip::Attack), 0.3f);  // in the middle of a cross-fade
    SkeletonPose pose;
    std::vector<BoneTransform> transforms;
    for (auto _ : state) {
        player.Advance(1.0f / 600.0f);
        player.Pose(pose);
        SkinningTransforms(skeleton, pose, transforms);
        benchmark::DoNotOptimize(transforms.data());
    }
}
BENCHMARK(BM_PoseBody);

}  // namespace
}  // namespace zp

BENCHMARK_MAIN();
