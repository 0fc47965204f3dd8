/*
 * Holds the recipes from which props, field effects, indicators and pick-ups are put together in
 * code. Make pairs a name with a function that creates the root object and then fills it, so
 * PropTemplates only collects recipes and no object exists until one is run. A fill adds the
 * components, and a layer and collider where the prop has them, then hangs coloured shapes and
 * particle streams on child objects. Heights are relative to the root, and several roots stand
 * above the road, so their discs lie at negative heights that must agree with where the prop is
 * placed.
 */
#include "scene/PropTemplates.h"

#include <functional>
#include <memory>
#include <string>

#include "platform/animation/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "presentation/DelayedDestroy.h"
#include "presentation/MoveAnimation.h"
#include "presentation/Spin.h"
#include "props/BlackHoleBullet.h"
#include "scene/ArtSwitch.h"
#include "scene/BlackHoleWatch.h"
#include "props/Bonfire.h"
#include "props/Fence.h"
#include "props/FenceBullet.h"
#include "props/FrozenBullte.h"
#include "props/GasBomb.h"
#include "props/Molotov.h"
#include "props/PickUps.h"
#include "props/PowerGridBullet.h"
#include "props/WetlandBullet.h"
#include "scene/ParticleBursts.h"
#include "scene/Shapes.h"
#include "zombies/OnDeathAnimator.h"

namespace zp {
namespace {

// The props' bursts start in a wider sphere, and their slowest particles are slower.
constexpr BurstSpread kPropBurst{0.2f, 0.4f};

using namespace prop_tuning;

// Layer of the black hole, swamp, grid, fence, fence preview and bonfire. The gas bomb and the
// pick-ups use layers of their own.
constexpr const char* kEffectLayer = "Effect";

// The builder can run after this call has ended, so it captures copies of the name and the fill;
// references would dangle. The name serves twice, for the template and for each object built from
// it. The fill, with its Paint calls, runs again for each object.
Template Make(std::string name, std::function<void(GameObject*)> fill) {
    return Template{name, [name, fill](Scene& scene, GameObject* parent) {
                        GameObject* root = scene.CreateObject(name, parent);
                        fill(root);
                        return root;
                    }};
}

// A flat disc lying on the ground `height` below the object.
MeshRenderer* GroundDisc(GameObject* parent, const std::string& name, float diameter, float height,
                         std::shared_ptr<Material> look) {
    // Puts the centre 0.01 over the ground. Passing slightly less than the root's true height
    // lifts the disc: for a root 1 unit up, 1.0 gives y = -0.99, which is 0.01 over the ground,
    // and 0.99 gives y = -0.98, which is 0.02 over it. Stacked discs use such small steps so that
    // they don't share a plane and flicker.
    return Shape(parent, name, MeshKind::Cylinder, {0.0f, 0.01f - height, 0.0f}, {diameter, 0.01f, diameter},
                 std::move(look), Shadow::None);
}

// An endless stream: sparks, bubbles, flames.
ParticleSystem* Stream(GameObject* object, Color color, float rate, float speed, float size, float life,
                       ParticleShape shape) {
    auto* particles = object->AddComponent<ParticleSystem>();
    particles->loop = true;
    particles->duration = 1.0f;
    particles->emissionRate = rate;
    // Rate times lifetime is how many can be alive at once, and 8 more leave headroom. At 45 a
    // second and 0.5 seconds, 22.5 is cut to 22 and the limit becomes 30.
    particles->maxParticles = static_cast<int>(rate * life) + 8;
    particles->startColor = color;
    // The speed, size and life passed in are the upper ends of their ranges. A negative speed
    // turns this range round (-2.6 gives -1.3 to -2.6), so a stream that runs inwards sets
    // startSpeed again afterwards.
    particles->startSpeed = ParticleRange(speed * 0.5f, speed);
    particles->startSize = ParticleRange(size * 0.6f, size);
    particles->startLifetime = ParticleRange(life * 0.6f, life);
    particles->shape = shape;
    particles->colorOverLifetime = true;
    // The same colour without alpha, so a particle fades out instead of vanishing at full
    // strength.
    particles->endColor = Color{color.r, color.g, color.b, 0.0f};
    particles->ReserveParticles();
    return particles;
}

GameObject* UpwardStream(GameObject* parent, const std::string& name, Vector3 at, Color color, float rate,
                         float speed, float size, float life, float radius) {
    GameObject* emitter = parent->CreateChild(name);
    emitter->localPosition(at);
    emitter->localEulerAngles({-90.0f, 0.0f, 0.0f});  // the cone's forward points up
    Stream(emitter, color, rate, speed, size, life, ParticleShape{EmitterShape::Cone, radius, 15.0f});
    return emitter;
}

void OnLayer(GameObject* object, const char* layer) { object->layer(layer); }

// The plane of the road where a rectangle prop lies: a box across the road.
Collider* AcrossTheRoad(GameObject* root, float height, float halfDepth) {
    // The sizes are half sizes, and the box is raised by half its height so that its foot is level
    // with the root: height 2 covers y from 0 to 2. It reaches 11.3 to either side of the root, so
    // the root has to stand in the middle of the road.
    return Collider::AddBox(*root, {kRoadHalfWidth, height / 2, halfDepth}, {0.0f, height / 2, 0.0f}, true);
}

Template CollectEffect() {
    return Make("effect_daojusgouji01", [](GameObject* root) {
        root->AddComponent<MoveAnimation>();
        Shape(root, "glow", MeshKind::Sphere, {}, {0.55f, 0.55f, 0.55f},
              Paint("PropGlow", {1.0f, 0.9f, 0.45f}, "Unlit"), Shadow::None);
        Shape(root, "halo", MeshKind::Sphere, {}, {0.9f, 0.9f, 0.9f},
              Paint("PropHalo", {1.0f, 0.8f, 0.3f, 0.35f}, "Transparent"), Shadow::None);
        auto* trail = Stream(root, {1.0f, 0.85f, 0.35f, 0.9f}, 45, 0.3f, 0.3f, 0.5f, ParticleShape{EmitterShape::Sphere, 0.2f});
        // In world space the particles stay where they were born while the root moves on, which
        // draws a tail. In local space they would travel along with it.
        trail->simulationSpace = SimulationSpace::World;
    });
}

Template CircleIndicator() {
    return Make("yuan", [](GameObject* root) {
        // The indicator stands 1 unit over the ground point.
        GroundDisc(root, "area", kIndicatorRadius * 2, 1.0f, Paint("IndicatorArea", {0.35f, 0.8f, 1.0f, 0.28f}, "Transparent"));
        // Being 0.3 wider, the rim reaches 0.15 beyond the area all round. The extra 0.005 of
        // height puts it just below the area, while the centre spot lies above both.
        GroundDisc(root, "rim", kIndicatorRadius * 2 + 0.3f, 1.005f, Paint("IndicatorRim", {0.35f, 0.8f, 1.0f, 0.5f}, "Transparent"));
        GroundDisc(root, "centre", 0.5f, 0.99f, Paint("IndicatorCentre", {1.0f, 1.0f, 1.0f, 0.9f}, "Unlit"));
    });
}

Template RectangleIndicator() {
    return Make("kuang01", [](GameObject* root) {
        // The indicator stands half a unit over the ground.
        Shape(root, "area", MeshKind::Box, {0.0f, -0.49f, 0.0f}, {kRoadHalfWidth * 2, 0.01f, 1.4f},
              Paint("StripArea", {0.35f, 0.8f, 1.0f, 0.28f}, "Transparent"), Shadow::None);
        auto edge = Paint("StripEdge", {0.5f, 0.9f, 1.0f, 0.85f}, "Transparent");
        // The edges are centred on the two ends of the 1.4 deep strip. Their tops are at y =
        // -0.475, above the area's top at -0.485, so the strip doesn't cover them.
        for (float z : {-0.7f, 0.7f}) {
            Shape(root, "edge", MeshKind::Box, {0.0f, -0.485f, z}, {kRoadHalfWidth * 2, 0.02f, 0.1f}, edge,
                  Shadow::None);
        }
    });
}

Template BlackHoleField() {
    return Make("effect_heidongdan", [](GameObject* root) {
        OnLayer(root, kEffectLayer);
        root->AddComponent<BlackHoleBullet>();
        if (DrawsBodies()) root->AddComponent<BlackHoleWatch>();  // the caught bodies tumble
        // The trigger is slightly smaller than the drawn disc, whose radius is 1.6.
        Collider::AddSphere(*root, kBlackHoleTouch, {}, true);
        Shape(root, "core", MeshKind::Sphere, {}, {1.1f, 1.1f, 1.1f}, Paint("HoleCore", {0.02f, 0.0f, 0.04f}, "Unlit"),
              Shadow::None);
        // The swirl faces the camera (its axis along z) and turns about that axis.
        GameObject* swirl = root->CreateChild("swirl");
        // The spin sits on a child, so the root with its collider doesn't turn. At 240 degrees a
        // second a full turn takes 1.5 seconds.
        auto* spin = swirl->AddComponent<Spin>();
        spin->axis = Vector3::Forward();
        spin->degreesPerSecond = 240.0f;
        MeshRenderer* disc = Shape(swirl, "disc", MeshKind::Cylinder, {}, {3.2f, 0.01f, 3.2f},
                                   Paint("HoleDisc", {0.25f, 0.05f, 0.45f, 0.75f}, "Transparent"), Shadow::None);
        // Turns only the drawn mesh. The cylinder stands along y, and 90 degrees about x lays it
        // along z, the axis of the spin, so the disc turns in its own plane instead of tumbling.
        disc->shapeRotation = Quaternion::Euler({90.0f, 0.0f, 0.0f});
        auto arm = Paint("HoleArm", {0.9f, 0.65f, 1.0f, 0.95f}, "Unlit");
        for (int i = 0; i < 4; ++i) {
            // Each arm a curve of short pieces, narrowing towards the core.
            for (int j = 0; j < 5; ++j) {
                // Runs from 0 at an arm's outer end to 1 at its inner end; the divisor 4 belongs
                // to the five pieces and must change with their number. For i = 1, j = 2, t is
                // 0.5, the angle 90 + 35 = 125 degrees, the radius 1.5 - 0.45 = 1.05, and the
                // piece 0.0825 thick instead of 0.11.
                const float t = static_cast<float>(j) / 4.0f;
                const float a = static_cast<float>(i) * 90.0f + t * 70.0f;
                const float r = 1.5f - 0.9f * t;
                const Quaternion turn = Quaternion::Euler({0.0f, 0.0f, a});
                MeshRenderer* piece = Shape(swirl, "arm", MeshKind::Box, turn * Vector3{r, 0.0f, -0.03f},
                                            {0.42f, 0.11f * (1.0f - 0.5f * t), 0.02f}, arm, Shadow::None);
                // 90 degrees more than the piece's angle would lay it along the circle; the other
                // 10 tip it inwards, the way the arm curves.
                piece->shapeRotation = Quaternion::Euler({0.0f, 0.0f, a + 100.0f});
            }
        }
        // Specks drawn in from all round.
        GameObject* pull = root->CreateChild("pull");
        auto* specks = Stream(pull, {0.75f, 0.45f, 1.0f, 0.9f}, 60, -2.6f, 0.22f, 1.0f,
                              ParticleShape{EmitterShape::Sphere, 3.2f});
        // Replaces the reversed range that Stream made from the negative speed. Negative speeds
        // run towards the middle, and a speck that starts 3.2 out at the fastest speed and lives
        // the full second stops 0.6 short of it, so it doesn't shoot out on the far side.
        specks->startSpeed = ParticleRange(-2.6f, -2.0f);
    });
}

Template FreezeBurst() {
    return Make("effect_bingdongdan02", [](GameObject* root) {
        root->AddComponent<FrozenBullte>();
        Burst(root, {0.75f, 0.92f, 1.0f, 1.0f}, 90, 9.0f, 0.45f, 0.9f, kPropBurst);
        auto ice = Paint("IceShard", {0.7f, 0.9f, 1.0f, 0.8f}, "Transparent");
        for (int i = 0; i < 10; ++i) {
            const float yaw = static_cast<float>(i) * 36.0f;
            // Ten shards at steps of 36 degrees close the circle. Even ones point 20 degrees up
            // and odd ones 25 degrees down, so the burst looks round and not flat.
            const float pitch = i % 2 == 0 ? -20.0f : 25.0f;
            const Quaternion turn = Quaternion::Euler({pitch, yaw, 0.0f});
            // One rotation both places the shard and aims it, so its long side points away from
            // the middle. Centred 1.1 out and 1.6 long, it spans 0.3 to 1.9.
            MeshRenderer* shard = Shape(root, "shard", MeshKind::Box, turn * Vector3{0.0f, 0.0f, 1.1f},
                                        {0.18f, 0.18f, 1.6f}, ice, Shadow::None);
            shard->shapeRotation = turn;
        }
        // The disc lies 2.64 below the root, which fits a burst that goes off 2.65 over the
        // ground. If that height changes, this one has to follow.
        GroundDisc(root, "frost", 12.0f, 2.65f, Paint("Frost", {0.8f, 0.93f, 1.0f, 0.35f}, "Transparent"));
    });
}

Template Swamp() {
    return Make("effect_zhaoze_Bullte", [](GameObject* root) {
        OnLayer(root, kEffectLayer);
        root->AddComponent<WetlandBullet>();
        // The swamp stands 1 unit over the ground like its indicator.
        Collider::AddSphere(*root, kSwampRadius, {0.0f, -1.0f, 0.0f}, true);
        // The three discs shrink as they rise in steps of 0.005: mud to a radius of 3.2, just past
        // the trigger's 3, then water to 2.7 and scum to 1.5. Each therefore leaves a ring of the
        // one below in view.
        GroundDisc(root, "mud", kSwampRadius * 2 + 0.4f, 1.0f, Paint("SwampMud", {0.16f, 0.24f, 0.08f}));
        GroundDisc(root, "water", kSwampRadius * 2 - 0.6f, 0.995f, Paint("SwampWater", {0.25f, 0.45f, 0.12f}));
        GroundDisc(root, "scum", kSwampRadius, 0.99f, Paint("SwampScum", {0.4f, 0.6f, 0.15f, 0.8f}, "Transparent"));
        // Starts 0.05 over the ground and within a radius of 2.4, so the bubbles rise out of the
        // water and not from the mud at its edge.
        UpwardStream(root, "bubbles", {0.0f, -0.95f, 0.0f}, {0.55f, 0.85f, 0.3f, 0.85f}, 14, 0.6f, 0.3f, 1.2f,
                     kSwampRadius - 0.6f);
    });
}

Template Barrel() {
    return Make("barrel_01", [](GameObject* root) {
        root->AddComponent<Molotov>();
        Shape(root, "body", MeshKind::Cylinder, {0.0f, 0.6f, 0.0f}, {0.9f, 0.6f, 0.9f},
              Paint("BarrelRed", {0.78f, 0.1f, 0.07f}), Shadow::None);
        auto hoop = Paint("BarrelHoop", {0.25f, 0.05f, 0.04f});
        // The hoops sit 0.38 below and above the body's middle at 0.6. They are 0.04 wider than
        // the body and so stand out by 0.02; at equal width the surfaces would coincide.
        for (float y : {0.22f, 0.98f}) {
            Shape(root, "hoop", MeshKind::Cylinder, {0.0f, y, 0.0f}, {0.94f, 0.04f, 0.94f}, hoop, Shadow::None);
        }
        Shape(root, "lid", MeshKind::Cylinder, {0.0f, 1.21f, 0.0f}, {0.8f, 0.015f, 0.8f},
              Paint("BarrelLid", {0.45f, 0.45f, 0.48f}), Shadow::None);
        Shape(root, "sign", MeshKind::Box, {0.0f, 0.62f, -0.44f}, {0.36f, 0.36f, 0.02f},
              Paint("BarrelSign", {1.0f, 0.8f, 0.1f}, "Unlit"), Shadow::None);
        UpwardStream(root, "fuse", {0.2f, 1.25f, 0.0f}, {1.0f, 0.7f, 0.2f, 1.0f}, 35, 1.6f, 0.14f, 0.35f, 0.02f);
    });
}

Template Explosion() {
    return Make("effect_youtongzha", [](GameObject* root) {
        Burst(root, {1.0f, 0.6f, 0.15f, 1.0f}, 140, 11.0f, 0.9f, 0.9f, kPropBurst);
        // The smoke goes on a child, apart from the fire on the root. Its slightly negative
        // gravity makes it drift upwards.
        GameObject* smoke = root->CreateChild("smoke");
        Burst(smoke, {0.25f, 0.22f, 0.2f, 0.9f}, 50, 3.5f, 1.6f, 1.6f, kPropBurst)->gravityModifier = -0.05f;
    });
}

Template PowerGridField() {
    return Make("effect_dianwang", [](GameObject* root) {
        OnLayer(root, kEffectLayer);
        root->AddComponent<PowerGridBullet>();
        AcrossTheRoad(root, 2.0f, kFenceDepth);
        auto post = Paint("GridPost", {0.2f, 0.22f, 0.26f});
        auto wire = Paint("GridWire", {0.45f, 0.9f, 1.0f}, "Unlit");
        const int posts = 9;
        for (int i = 0; i < posts; ++i) {
            // Dividing by posts - 1 puts the first and last post exactly on the road's edges: with
            // nine posts the step is 2.825, from -11.3 to 11.3.
            const float x = -kRoadHalfWidth + 2 * kRoadHalfWidth * static_cast<float>(i) / (posts - 1);
            Shape(root, "post", MeshKind::Box, {x, 1.0f, 0.0f}, {0.14f, 2.0f, 0.14f}, post, Shadow::None);
            // Sparks fly at posts 1, 3, 5 and 7 only, which keeps the grid to four streams. Each
            // stream gets a child object placed at its post.
            if (i % 2 == 1) {
                GameObject* sparks = root->CreateChild("sparks");
                sparks->localPosition({x, 1.1f, 0.0f});
                Stream(sparks, {0.8f, 0.95f, 1.0f, 1.0f}, 30, 4.0f, 0.12f, 0.18f, ParticleShape{EmitterShape::Sphere, 0.6f});
            }
        }
        for (float y : {0.45f, 1.05f, 1.65f}) {
            Shape(root, "wire", MeshKind::Box, {0.0f, y, 0.0f}, {kRoadHalfWidth * 2, 0.05f, 0.05f}, wire, Shadow::None);
        }
        Shape(root, "glow", MeshKind::Box, {0.0f, 0.01f, 0.0f}, {kRoadHalfWidth * 2, 0.01f, 1.2f},
              Paint("GridGlow", {0.4f, 0.85f, 1.0f, 0.3f}, "Transparent"), Shadow::None);
    });
}

// Planks across the road between two rails.
void Planks(GameObject* parent, const std::shared_ptr<Material>& plank, const std::shared_ptr<Material>& rail) {
    const int count = 40;
    for (int i = 0; i < count; ++i) {
        // The first and last centres lie 0.25 inside the road's edges, so planks 0.42 wide end at
        // 11.26 and don't stick out past the rails. The step is 22.1 / 39, about 0.57, which
        // leaves gaps of about 0.15.
        const float x = -kRoadHalfWidth + 0.25f + (2 * kRoadHalfWidth - 0.5f) * static_cast<float>(i) / (count - 1);
        // The heights repeat as 1.7, 1.82 and 1.94 for an uneven top edge. Half the height is used
        // as the centre, so the feet of all planks stay at y = 0.
        const float height = 1.7f + 0.12f * static_cast<float>(i % 3);
        Shape(parent, "plank", MeshKind::Box, {x, height / 2, 0.0f}, {0.42f, height, 0.08f}, plank, Shadow::None);
    }
    for (float y : {0.45f, 1.35f}) {
        // The rails are as thick as the planks and shifted by that thickness, so they lie against
        // the planks' face without cutting into it.
        Shape(parent, "rail", MeshKind::Box, {0.0f, y, -0.08f}, {kRoadHalfWidth * 2, 0.16f, 0.08f}, rail, Shadow::None);
    }
}

Template FencePreview() {
    return Make("Fence", [](GameObject* root) {
        OnLayer(root, kEffectLayer);
        auto* fence = root->AddComponent<Fence>();
        // The same volume as in FenceField, so the space the preview tests is the space the fence
        // will fill. Change both together.
        AcrossTheRoad(root, 2.0f, kFenceDepth);
        GameObject* enable = root->CreateChild("fenceEnable");
        Planks(enable, Paint("FenceOk", {0.3f, 0.9f, 0.4f, 0.45f}, "Transparent"),
               Paint("FenceOkRail", {0.3f, 0.9f, 0.4f, 0.6f}, "Transparent"));
        GameObject* disable = root->CreateChild("fenceDisable");
        Planks(disable, Paint("FenceBlocked", {1.0f, 0.25f, 0.2f, 0.45f}, "Transparent"),
               Paint("FenceBlockedRail", {1.0f, 0.25f, 0.2f, 0.6f}, "Transparent"));
        // Both looks are built in advance and the preview starts with the green one. Fence
        // receives both objects below, so switching needs no new shapes.
        disable->SetActive(false);
        fence->fenceEnable = enable;
        fence->fenceDisable = disable;
    });
}

Template FenceField() {
    return Make("zhanlan 1", [](GameObject* root) {
        OnLayer(root, kEffectLayer);
        root->AddComponent<FenceBullet>();
        AcrossTheRoad(root, 2.0f, kFenceDepth);
        // Paint falls back to the "Standard" shader here, so the placed fence is solid while its
        // preview is see-through.
        Planks(root, Paint("FencePlank", {0.55f, 0.36f, 0.18f}), Paint("FenceRail", {0.35f, 0.22f, 0.1f}));
    });
}

Template GasBombTemplate() {
    return Make("DuQiPing", [](GameObject* root) {
        OnLayer(root, "ZombieBullet");
        root->AddComponent<GasBomb>();
        Collider::AddSphere(*root, 0.35f);
        // The bottle's parts hang on a child that carries GasBombAction. The collider, GasBomb and
        // the fumes stay on the root, so a turn of the child leaves them alone.
        GameObject* bottle = root->CreateChild("bottle");
        bottle->AddComponent<GasBombAction>();
        Shape(bottle, "glass", MeshKind::Cylinder, {}, {0.32f, 0.22f, 0.32f},
              Paint("GasGlass", {0.35f, 0.75f, 0.3f, 0.85f}, "Transparent"), Shadow::None);
        Shape(bottle, "neck", MeshKind::Cylinder, {0.0f, 0.3f, 0.0f}, {0.12f, 0.1f, 0.12f},
              Paint("GasNeck", {0.3f, 0.6f, 0.25f}), Shadow::None);
        Shape(bottle, "rag", MeshKind::Box, {0.0f, 0.43f, 0.0f}, {0.1f, 0.12f, 0.1f},
              Paint("GasRag", {0.85f, 0.8f, 0.65f}), Shadow::None);
        auto* fumes = Stream(root, {0.55f, 0.8f, 0.3f, 0.7f}, 25, 0.4f, 0.25f, 0.6f, ParticleShape{EmitterShape::Sphere, 0.15f});
        // Fumes already given off stay behind in the air as the bomb flies on.
        fumes->simulationSpace = SimulationSpace::World;
    });
}

Template GasCloud() {
    return Make("effect_huoyanpingbao", [](GameObject* root) {
        root->AddComponent<DelayedDestroy>()->delayedTime = 1.5f;
        Burst(root, {0.6f, 0.85f, 0.25f, 0.85f}, 70, 2.8f, 1.0f, 1.3f, kPropBurst);
    });
}

Template ShieldShards() {
    return Make("effect_pingzhangsui", [](GameObject* root) {
        root->AddComponent<DelayedDestroy>()->delayedTime = 1.0f;
        // Full gravity pulls the shards down, unlike the gas cloud, which is left at the burst's
        // own setting.
        Burst(root, {0.6f, 0.8f, 1.0f, 1.0f}, 45, 5.0f, 0.22f, 0.8f, kPropBurst)->gravityModifier = 1.0f;
    });
}

Template SplitBurst() {
    return Make("effect_fenlie", [](GameObject* root) {
        Burst(root, {0.3f, 0.85f, 0.75f, 1.0f}, 40, 4.0f, 0.3f, 0.45f, kPropBurst);
        // Half a second of splitting; leaving the state takes it back to the pool.
        auto* animator = root->AddComponent<Animator>();
        animator->AddState("Split", 0.5f).ExitTo("Done");
        animator->AddState("Done", 1.0f, true);
        // Has to match the name given to AddState above; this string is the only link between the
        // two.
        root->AddComponent<OnDeathAnimator>()->state = "Split";
    });
}

Template BonfireTemplate() {
    return Make("effect_huoyandui", [](GameObject* root) {
        OnLayer(root, kEffectLayer);
        root->AddComponent<Bonfire>();
        // Half sizes again: 1.6 wide and deep, and raised by 1 so that the box stands on the
        // ground and reaches y = 2.
        Collider::AddBox(*root, {0.8f, 1.0f, 0.8f}, {0.0f, 1.0f, 0.0f}, true);
        auto wood = Paint("Log", {0.35f, 0.2f, 0.1f});
        // Both logs share one centre. The 90 degrees lay each one flat, and yaws of 30 and -30
        // make them cross at 60 degrees.
        for (float yaw : {30.0f, -30.0f}) {
            MeshRenderer* log =
                Shape(root, "log", MeshKind::Cylinder, {0.0f, 0.12f, 0.0f}, {0.2f, 0.55f, 0.2f}, wood, Shadow::None);
            log->shapeRotation = Quaternion::Euler({90.0f, yaw, 0.0f});
        }
        UpwardStream(root, "flames", {0.0f, 0.2f, 0.0f}, {1.0f, 0.55f, 0.1f, 1.0f}, 45, 2.2f, 0.45f, 0.6f, 0.35f);
    });
}

// A pick-up: a slowly turning look on the layer "Prop", where shots find it.
template <typename PickUp>
Template PickUpTemplate(const std::string& name, int id, std::function<void(GameObject*)> look) {
    // `id` and `look` are captured by value because the builder outlives this call. The type given
    // for PickUp must be a component with an `id` field.
    return Make(name, [id, look](GameObject* root) {
        OnLayer(root, "Prop");
        root->AddComponent<PickUp>()->id = id;
        Collider::AddSphere(*root, 0.6f, {0.0f, 0.5f, 0.0f});
        // Only this child turns, once in 6 seconds; the root and its collider keep still. Child
        // and collider are both centred 0.5 over the root, so the look spins inside the sphere
        // that shots hit.
        GameObject* body = root->CreateChild("look");
        body->localPosition({0.0f, 0.5f, 0.0f});
        body->AddComponent<Spin>()->degreesPerSecond = 60.0f;
        look(body);
    });
}

}  // namespace

// Returns a new list on each call and creates no scene object. The names are all different. The
// pick-ups differ in component type, id and look alone, so they share PickUpTemplate.
std::vector<Template> PropTemplates() {
    std::vector<Template> templates;
    templates.push_back(CollectEffect());
    templates.push_back(CircleIndicator());
    templates.push_back(RectangleIndicator());
    templates.push_back(BlackHoleField());
    templates.push_back(FreezeBurst());
    templates.push_back(Swamp());
    templates.push_back(Barrel());
    templates.push_back(Explosion());
    templates.push_back(PowerGridField());
    templates.push_back(FencePreview());
    templates.push_back(FenceField());
    templates.push_back(GasBombTemplate());
    templates.push_back(GasCloud());
    templates.push_back(ShieldShards());
    templates.push_back(SplitBurst());
    templates.push_back(BonfireTemplate());
    // The look is built around the turning child, 0.5 over the ground: the crate spans 0.1 to 0.9
    // and the orb's middle is at 1.05, so the orb rests half sunk in the lid.
    templates.push_back(PickUpTemplate<BlackHole>("effect_heidongdan01", 101, [](GameObject* look) {
        Shape(look, "crate", MeshKind::Box, {}, {0.8f, 0.8f, 0.8f}, Paint("HoleCrate", {0.18f, 0.1f, 0.25f}),
              Shadow::None);
        Shape(look, "orb", MeshKind::Sphere, {0.0f, 0.55f, 0.0f}, {0.4f, 0.4f, 0.4f},
              Paint("HoleOrb", {0.6f, 0.3f, 1.0f}, "Unlit"), Shadow::None);
    }));
    templates.push_back(PickUpTemplate<FrozenProp>("effect_bingdongdan01", 102, [](GameObject* look) {
        Shape(look, "cube", MeshKind::Box, {}, {0.75f, 0.75f, 0.75f},
              Paint("IceCube", {0.7f, 0.9f, 1.0f, 0.85f}, "Transparent"), Shadow::None);
    }));
    templates.push_back(PickUpTemplate<MarshProp>("MarshProp", 104, [](GameObject* look) {
        Shape(look, "jar", MeshKind::Cylinder, {}, {0.55f, 0.35f, 0.55f}, Paint("SwampJar", {0.3f, 0.55f, 0.15f}),
              Shadow::None);
    }));
    return templates;
}

}  // namespace zp
