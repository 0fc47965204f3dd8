#include "frontend/SceneCollector.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <functional>
#include <typeinfo>

#include "platform/animation/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/PointLight.h"
#include "platform/render/RenderList.h"
#include "platform/ui/Canvas.h"

namespace zp {
namespace {

// A model that moves further than this in one frame has teleported.
constexpr float kTeleportJump = 2.0f;
constexpr float kFlashSeconds = 0.35f;
constexpr float kShadowDarkness = 0.42f;
// The sun's shadow map covers a square of 2 × kSunReach metres centred
// kSunAhead metres up the road, and kSunDepth metres either side of the
// ground along the rays.
constexpr float kSunReach = 26.0f;
constexpr float kSunAhead = 20.0f;
constexpr float kSunDepth = 40.0f;
// The on-screen radius in pixels from which each tessellation of a round
// shape is used (Renderer3D makes them): a far zombie's limbs, a few pixels
// across, have six sides.
constexpr float kLodPixels[] = {36.0f, 10.0f, 4.0f};
// A point light is lit with only if its reach comes this near the camera (metres).
constexpr float kFarthestPointLight = 20.0f;

bool IsRound(MeshKind kind) {
    return kind == MeshKind::Sphere || kind == MeshKind::Capsule || kind == MeshKind::Cylinder;
}

void SetColor(float out[4], Color c) {
    out[0] = c.r;
    out[1] = c.g;
    out[2] = c.b;
    out[3] = c.a;
}

Color Times(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

Color MixRgb(Color a, Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a};
}

// Half of the mesh's extent along y, in its own units.
float HalfHeight(MeshKind kind) { return Mesh::Primitive(kind).boundsMax.y; }

bool UsesShader(const Material* m, const char* shader) { return m && m->shader == shader; }

}  // namespace

SceneCollector::SceneCollector() {
    // Room for a large battle from the start: a frame allocates nothing.
    shapePlaces_.reserve(8192);
    modelPlaces_.reserve(1024);
    particlePlaces_.reserve(1024);
    models_.reserve(512);
    patternedKeys_.reserve(1024);
    unsorted_.reserve(1024);
}

void SceneCollector::Collect(const Scene& scene, float aspect, int pixelHeight, float seconds, DrawLists& lists) {
    ++frame_;
    frameSeconds_ = seconds;
    lists_ = &lists;
    lists.Clear();
    models_.clear();
    patternedKeys_.clear();
    transparentKeys_.clear();
    unsorted_.clear();
    lists.view = DrawView{};
    lists.walkMs = 0;
    const Camera* camera = Camera::Main();
    if (!camera || !camera->IsActiveAndEnabled()) return;
    SetView(aspect, pixelHeight);

    const auto walkStart = std::chrono::steady_clock::now();
    if (const RenderList* list = RenderList::Find(scene)) {
        // Models first: their parts are posed and left out with them.
        CollectModels(*list);
        CollectShapes(*list);
        CollectParticles(*list);
        CollectLights(*list);
        for (std::size_t i = 0; i < models_.size(); ++i) FinishModel(static_cast<int>(i));
    }
    // Forget models not seen for a while (their objects may be gone); the
    // placements that named them are worked out again.
    if (frame_ % 600 == 0) {
        std::erase_if(tracks_, [this](const auto& entry) { return entry.second.seen < frame_ - 600; });
        ++epoch_;
    }
    lists.walkMs = static_cast<float>(
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - walkStart).count());

    // Patterned looks in runs of one pattern and mesh; transparent ones back
    // to front, then in runs of one mesh. The painted surfaces go from the
    // last to the first: the held weapon's (painted last) are nearest the eye
    // and hide what lies behind them before it is shaded, and the grounds
    // (the first) come after everything that stands on them.
    std::sort(patternedKeys_.begin(), patternedKeys_.end(), [](const Keyed& a, const Keyed& b) {
        if (a.pattern != b.pattern) return a.pattern < b.pattern;
        return a.surface != b.surface ? a.surface > b.surface : a.mesh < b.mesh;
    });
    Order(patternedKeys_, lists.patterned, lists.patternedRuns);
    std::sort(transparentKeys_.begin(), transparentKeys_.end(),
              [](const Keyed& a, const Keyed& b) { return a.depth > b.depth; });
    Order(transparentKeys_, lists.transparent, lists.transparentRuns);
    // The bodies in the sun's map first, in runs of one shadow mesh: its
    // depth pass draws them alone; then by the mesh the view draws.
    std::sort(lists.skinned.begin(), lists.skinned.end(), [](const SkinnedDraw& a, const SkinnedDraw& b) {
        if (a.castsSun != b.castsSun) return a.castsSun;
        if (a.shadowMesh != b.shadowMesh) return std::less<>()(a.shadowMesh, b.shadowMesh);
        return std::less<>()(a.mesh, b.mesh);
    });
    lists.sunBodies = static_cast<std::size_t>(std::count_if(lists.skinned.begin(), lists.skinned.end(),
                                                             [](const SkinnedDraw& d) { return d.castsSun; }));
    lists.models = static_cast<int>(models_.size());
    lists_ = nullptr;
}

void SceneCollector::Order(std::vector<Keyed>& keyed, std::vector<DrawInstance>& out, std::vector<DrawRun>& runs) {
    for (const Keyed& key : keyed) {
        if (runs.empty() || runs.back().mesh != key.mesh || runs.back().pattern != key.pattern ||
            runs.back().surface != key.surface) {
            runs.push_back(DrawRun{key.mesh, key.pattern, key.surface, static_cast<std::uint32_t>(out.size()), 0});
        }
        ++runs.back().count;
        out.push_back(unsorted_[key.index]);
    }
}

void SceneCollector::SetView(float aspect, int pixelHeight) {
    const Camera* camera = Camera::Main();
    DrawView& view = lists_->view;
    const GameObject& cameraObject = *camera->gameObject();
    const Quaternion cameraRotation =
        cameraObject.rotation() * Quaternion::AngleAxis(-camera->kickPitch, Vector3::Right());
    cameraPosition_ = cameraObject.position() + camera->shakeOffset;
    cameraRight_ = cameraRotation * Vector3::Right();
    cameraUp_ = cameraRotation * Vector3::Up();
    cameraForward_ = cameraRotation * Vector3::Forward();
    float fov = camera->fieldOfView;
    if (!(fov > 1.0f && fov < 179.0f)) fov = 60.0f;
    const float nearPlane = std::max(camera->nearClipPlane, 0.01f);
    const float farPlane = std::max(camera->farClipPlane, nearPlane + 1.0f);
    const Mat4 viewProj =
        Mat4::Perspective(fov, aspect, nearPlane, farPlane) * Mat4::View(cameraPosition_, cameraRotation);
    // The view's six planes (left, right, bottom, top, near, far) from the
    // rows of the view-projection, each normalised so that distances are in
    // world units.
    for (int i = 0; i < 6; ++i) {
        const int row = i / 2;
        const float sign = i % 2 == 0 ? 1.0f : -1.0f;
        std::array<float, 4> plane;
        for (int c = 0; c < 4; ++c) plane[static_cast<std::size_t>(c)] = viewProj(3, c) + sign * viewProj(row, c);
        const float length = std::sqrt(plane[0] * plane[0] + plane[1] * plane[1] + plane[2] * plane[2]);
        for (float& v : plane) v /= std::max(length, 1e-12f);
        frustum_[static_cast<std::size_t>(i)] = plane;
    }
    pixelsPerUnitAtDepthOne_ = 0.5f * static_cast<float>(pixelHeight) / std::tan(fov * kDeg2Rad * 0.5f);

    const Light* light = Light::main;
    Color lightColor{1.0f, 0.97f, 0.9f};
    float intensity = 1.0f;
    Color ambient{0.35f, 0.35f, 0.4f};
    lightDirection_ = Vector3{-0.4f, -1.0f, 0.6f}.Normalized();
    shadowsOn_ = true;
    if (light && light->IsActiveAndEnabled()) {
        lightColor = light->color;
        intensity = light->intensity;
        ambient = light->ambientColor;
        lightDirection_ = light->direction();
        shadowsOn_ = light->castShadows;
        view.horizon = {light->horizonColor.r, light->horizonColor.g, light->horizonColor.b};
        view.zenith = {light->zenithColor.r, light->zenithColor.g, light->zenithColor.b};
        view.fog = {light->fogStart, std::max(light->fogEnd, light->fogStart + 1.0f), light->fogMost};
    }

    view.hasCamera = true;
    view.sunShadow = sunShadows_ && shadowsOn_;
    if (view.sunShadow) view.lightViewProj = SunView(kSunMapSize);
    view.viewProj = viewProj;
    view.cameraPosition = cameraPosition_;
    view.right = cameraRight_;
    view.up = cameraUp_;
    view.forward = cameraForward_;
    view.halfHeight = std::tan(std::clamp(camera->fieldOfView, 1.0f, 179.0f) * kDeg2Rad * 0.5f);
    view.aspect = aspect;
    view.lightDirection = lightDirection_;
    view.lightColor = {lightColor.r * intensity, lightColor.g * intensity, lightColor.b * intensity};
    view.ambient = {ambient.r, ambient.g, ambient.b};
}

int SceneCollector::MeshFor(MeshKind kind, const Mat4& m) const {
    int lod = 0;
    if (IsRound(kind)) {
        const float radius = 0.5f * std::max(m.Column(0).Magnitude(), m.Column(2).Magnitude());
        const float depth = Vector3::Dot(m.Column(3) - cameraPosition_, cameraForward_);
        const float pixels = depth > 0.05f ? radius / depth * pixelsPerUnitAtDepthOne_ : 1e9f;
        lod = pixels >= kLodPixels[0] ? 0 : pixels >= kLodPixels[1] ? 1 : pixels >= kLodPixels[2] ? 2 : 3;
    }
    return MeshHandle(kind, lod);
}

bool SceneCollector::SphereInView(Vector3 centre, float radius) const {
    for (const auto& plane : frustum_) {
        if (plane[0] * centre.x + plane[1] * centre.y + plane[2] * centre.z + plane[3] < -radius) return false;
    }
    return true;
}

namespace {

// The render parts of an object, in one pass over its components (their
// exact types: each is one of the render classes or none of them).
struct Parts {
    const Animator* animator = nullptr;
    const MeshRenderer* renderer = nullptr;  // the first: an object draws one shape
    bool skinned = false;
    const ParticleSystem* particles = nullptr;  // the first
};

Parts PartsOf(const GameObject& object) {
    Parts parts;
    // The game is one program, so each class has one type_info and its
    // address tells the classes apart (type_info's == compares the names
    // too, with a string compare for every component that is none of them).
    static const std::type_info* const meshRenderer = &typeid(MeshRenderer);
    static const std::type_info* const skinnedRenderer = &typeid(SkinnedMeshRenderer);
    static const std::type_info* const animator = &typeid(Animator);
    static const std::type_info* const particleSystem = &typeid(ParticleSystem);
    for (std::size_t i = 0; i < object.componentCount(); ++i) {
        const Component* c = object.GetComponentAt(i);
        const std::type_info* type = &typeid(*c);
        if (type == meshRenderer || type == skinnedRenderer) {
            if (!parts.renderer && c->IsAlive()) {
                parts.renderer = static_cast<const MeshRenderer*>(c);
                parts.skinned = type == skinnedRenderer;
            }
        } else if (type == animator) {
            if (!parts.animator && c->IsAlive()) parts.animator = static_cast<const Animator*>(c);
        } else if (type == particleSystem) {
            if (!parts.particles && c->IsAlive()) parts.particles = static_cast<const ParticleSystem*>(c);
        }
    }
    return parts;
}

}  // namespace

bool SceneCollector::Placement::StillHolds(const GameObject& object) const {
    if (deep) return false;
    const GameObject* o = &object;
    for (int i = 0; i < depth; ++i, o = o->parent()) {
        if (o != chain[static_cast<std::size_t>(i)]) return false;
    }
    if (o != nullptr) return false;
    for (int i = 0; i < looks; ++i) {
        if (!lookChain[static_cast<std::size_t>(i)]) return false;
    }
    return (animatorSeen == static_cast<bool>(animator)) && (limbShapeSeen == static_cast<bool>(limbShape));
}

SceneCollector::World SceneCollector::Placement::WorldBelow(int from, World world) const {
    for (int i = from - 1; i >= 0; --i) {
        const GameObject& child = *chain[static_cast<std::size_t>(i)];
        // The composition GameObject uses for world values, from the top down.
        world = {world.position + Rotate(world.rotation, Vector3::Scale(world.scale, child.localPosition())),
                 world.rotation * child.localRotation(), Vector3::Scale(world.scale, child.localScale())};
    }
    return world;
}

namespace {

// An object's world pose composed from its root down, as the listed chains
// compose theirs.
SceneCollector::World WorldUp(const GameObject& object) {
    const GameObject* parent = object.parent();
    if (!parent) return {object.localPosition(), object.localRotation(), object.localScale()};
    const SceneCollector::World world = WorldUp(*parent);
    return {world.position + Rotate(world.rotation, Vector3::Scale(world.scale, object.localPosition())),
            world.rotation * object.localRotation(), Vector3::Scale(world.scale, object.localScale())};
}

}  // namespace

SceneCollector::World SceneCollector::Placement::WorldOf() const {
    const GameObject& top = *chain[static_cast<std::size_t>(depth - 1)];
    return WorldBelow(depth - 1, WorldUp(top));
}

const Material* SceneCollector::Placement::OwnLook(const MeshRenderer& renderer) const {
    // Each renderer above hands down its own look, or what it was handed.
    const Material* inherited = nullptr;
    for (int i = looks - 1; i >= 0; --i) {
        const MeshRenderer& above = *lookChain[static_cast<std::size_t>(i)].Get();
        inherited = above.material ? above.material.get() : (above.inheritOverride ? inherited : nullptr);
    }
    return renderer.material ? renderer.material.get() : (renderer.inheritOverride ? inherited : nullptr);
}

void SceneCollector::Resolve(const Component& component, bool isModel, Placement& placement) {
    placement = Placement{};
    const GameObject* object = component.gameObject();
    const GameObject* root = object;
    for (const GameObject* o = object; o; o = o->parent()) {
        root = o;
        if (placement.depth == kMostDepth) {
            // Deeper than a chain holds: its nearest links are kept, and it is
            // worked out again every frame.
            placement.deep = true;
            continue;
        }
        placement.chain[static_cast<std::size_t>(placement.depth++)] = o;
    }
    const Parts own = PartsOf(*object);
    // Canvases are the UI's; an object draws its first shape and particle system.
    placement.skip = root->GetComponent<Canvas>() != nullptr ||
                     (isModel || dynamic_cast<const MeshRenderer*>(&component) ? own.renderer != &component
                                                                                : own.particles != &component);
    for (int i = 1; i < placement.depth; ++i) {
        const GameObject& above = *placement.chain[static_cast<std::size_t>(i)];
        const Parts parts = PartsOf(above);
        if (parts.renderer) {
            if (placement.looks == kMostLooks) {
                placement.deep = true;
            } else {
                placement.lookChain[static_cast<std::size_t>(placement.looks++)] = parts.renderer;
            }
        }
        if (!placement.animator && parts.animator) placement.animator = parts.animator;
        if (parts.skinned && placement.modelAt < 0 && !isModel) {
            placement.modelAt = i;
            placement.model = &tracks_[&above];
            placement.limbShape = PartsOf(*placement.chain[static_cast<std::size_t>(i - 1)]).renderer;
        }
    }
    if (own.animator) placement.animator = own.animator;
    placement.animatorSeen = static_cast<bool>(placement.animator);
    placement.limbShapeSeen = static_cast<bool>(placement.limbShape);
    if (isModel) placement.model = &tracks_[object];
    if (placement.modelAt > 0) {
        placement.limb = ModelPose::LimbOf(placement.chain[static_cast<std::size_t>(placement.modelAt - 1)]->name);
    }
    placement.serial = 0;  // set by the caller
    placement.epoch = epoch_;
}

SceneCollector::Placement& SceneCollector::PlacementOf(std::vector<Placement>& placements, std::size_t slot,
                                                       const Component& component, std::uint32_t serial,
                                                       bool isModel) {
    if (placements.size() <= slot) placements.resize(slot + 1);
    Placement& placement = placements[slot];
    if (placement.serial != serial || placement.epoch != epoch_ || !placement.StillHolds(*component.gameObject())) {
        Resolve(component, isModel, placement);
        placement.serial = serial;
    }
    return placement;
}

void SceneCollector::CollectModels(const RenderList& list) {
    const auto& models = list.models();
    for (std::size_t slot = 0; slot < models.size(); ++slot) {
        const MeshRenderer& renderer = *models[slot].component;
        Placement& placement = PlacementOf(modelPlaces_, slot, renderer, models[slot].serial, true);
        if (placement.skip) continue;
        const GameObject& object = *renderer.gameObject();
        Context context;
        context.world = placement.WorldOf();
        context.animator = placement.animator.Get();
        Track& track = *placement.model;
        track.seen = frame_;
        track.model = -1;
        // A model wholly outside the view costs nothing more.
        if (!StartModel(object, track, context)) {
            ++lists_->culledModels;
            continue;
        }
        track.model = static_cast<int>(models_.size()) - 1;
        ModelFrame& model = models_.back();
        model.place = context.world;
        if (model.skin) {
            context.model = track.model;
            EmitBody(*model.skin, placement.OwnLook(renderer), context);
        }
        if (renderer.IsVisible()) {
            context.model = track.model;
            context.pose = &model.body;
            EmitRenderer(renderer, placement.OwnLook(renderer), context);
        }
    }
}

bool SceneCollector::PlaceInModel(const Placement& placement, Context& context, Mat4& limbPose) {
    if (!placement.model) {
        context.world = placement.WorldOf();
        return true;
    }
    const Track& track = *placement.model;
    // Parts of a model outside the view (or not drawn this frame) are left out with it.
    if (track.seen != frame_ || track.model < 0) return false;
    const ModelFrame& model = models_[static_cast<std::size_t>(track.model)];
    context.model = track.model;
    context.world = placement.WorldBelow(placement.modelAt, model.place);
    const GameObject& limb = *placement.chain[static_cast<std::size_t>(placement.modelAt - 1)];
    limbPose = LimbPose(model, placement.limb, limb, placement.limbShape.Get());
    context.pose = &limbPose;
    return true;
}

void SceneCollector::CollectShapes(const RenderList& list) {
    const auto& shapes = list.shapes();
    for (std::size_t slot = 0; slot < shapes.size(); ++slot) {
        // The objects of the next entries are read soon: fetch them ahead.
        if (slot + 4 < shapes.size()) __builtin_prefetch(shapes[slot + 4].component);
        const MeshRenderer& renderer = *shapes[slot].component;
        if (!renderer.drawShape) continue;
        const Placement& placement = PlacementOf(shapePlaces_, slot, renderer, shapes[slot].serial, false);
        if (placement.skip) continue;
        Context context;
        Mat4 limbPose;
        if (!PlaceInModel(placement, context, limbPose)) continue;
        EmitRenderer(renderer, placement.OwnLook(renderer), context);
    }
}

void SceneCollector::CollectParticles(const RenderList& list) {
    const auto& systems = list.particleSystems();
    for (std::size_t slot = 0; slot < systems.size(); ++slot) {
        const ParticleSystem& system = *systems[slot].component;
        if (system.particleCount() == 0) continue;
        const Placement& placement = PlacementOf(particlePlaces_, slot, system, systems[slot].serial, false);
        if (placement.skip) continue;
        if (placement.model) {
            const Track& track = *placement.model;
            if (track.seen != frame_ || track.model < 0) continue;
        }
        EmitParticles(system);
    }
}

Mat4 SceneCollector::LimbPose(const ModelFrame& model, ModelPose::Limb limb, const GameObject& object,
                              const MeshRenderer* shape) const {
    if (model.skin) {
        // A part of a bodied model rides on the head or the chest.
        const float middle = object.localPosition().y + (shape ? shape->shapeOffset.y * object.localScale().y : 0.0f);
        return middle >= model.skin->headHeight ? model.headPose : model.chestPose;
    }
    // A part of a model: its limb turns about its joint.
    const Vector3 local = object.localPosition();
    const float half = shape ? HalfHeight(shape->mesh) * shape->shapeScale.y * object.localScale().y : 0.0f;
    const float middle = local.y + (shape ? shape->shapeOffset.y * object.localScale().y : 0.0f);
    Vector3 joint{local.x, middle, local.z};
    switch (limb) {
        case ModelPose::Limb::ArmL:
        case ModelPose::Limb::ArmR:
        case ModelPose::Limb::LegL:
        case ModelPose::Limb::LegR: joint.y = middle + half; break;
        case ModelPose::Limb::Head: joint.y = middle - half; break;
        case ModelPose::Limb::Body:
            // Hats, horns, crowns and halos ride on the head.
            if (model.hasHead && middle >= model.headMiddle) {
                limb = ModelPose::Limb::Head;
                joint = model.headJoint;
            }
            break;
        case ModelPose::Limb::Torso: break;
    }
    return model.world.Affine(model.pose.Part(limb, joint)).Affine(model.inverse);
}

bool SceneCollector::StartModel(const GameObject& object, Track& track, const Context& context) {
    const Vector3 position = context.world.position;
    const Quaternion rotation = context.world.rotation;
    const Vector3 scale = context.world.scale;

    // How far its parts reach and where its head sits, found once per model
    // and kept with its track.
    if (track.reach < 0) {
        float reach = 0.0f;
        for (std::size_t i = 0; i < object.childCount(); ++i) {
            const GameObject* child = object.GetChild(i);
            const MeshRenderer* shape = child->GetComponent<MeshRenderer>();
            const Vector3 size = shape ? Vector3::Scale(shape->shapeScale, child->localScale()) : Vector3::Zero();
            const Vector3 offset = shape ? Vector3::Scale(shape->shapeOffset, child->localScale()) : Vector3::Zero();
            reach = std::max(reach, (child->localPosition() + offset).Magnitude() + size.Magnitude());
        }
        const auto* bodied = object.GetComponent<SkinnedMeshRenderer>();
        if (bodied && bodied->body) reach = std::max(reach, bodied->body->near.boundsMax.Magnitude());
        track.reach = reach;
        FindHead(object, track);
    }
    const float largest = std::max({std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z)});
    if (!SphereInView(position, std::max(track.reach * largest, 0.01f))) return false;

    ModelFrame& model = models_.emplace_back();
    model.object = &object;
    model.world = Mat4::TRS(position, rotation, scale);
    model.inverse = Mat4::InverseTRS(position, rotation, scale);
    model.pose.Set(context.animator);
    model.body = model.world.Affine(model.pose.Body()).Affine(model.inverse);
    model.centre = position;
    model.top = position.y;
    model.hasHead = track.hasHead;
    model.headMiddle = track.headMiddle;
    model.headJoint = track.headJoint;
    const auto* skin = static_cast<const SkinnedMeshRenderer*>(object.GetComponent<SkinnedMeshRenderer>());
    if (skin && skin->body && !skin->bones.empty()) {
        model.skin = skin;
        model.headPose = BonePose(model, skin->headBone);
        model.chestPose = BonePose(model, skin->chestBone);
    }

    // A jump across the field since the last frame is a teleport: flash.
    if (track.frame == frame_ - 1 && Vector3::Distance(track.position, position) > kTeleportJump) {
        track.flash = 1.0f;
    } else {
        track.flash = std::max(0.0f, track.flash - frameSeconds_ / kFlashSeconds);
    }
    track.position = position;
    track.frame = frame_;
    model.flash = track.flash;
    return true;
}

void SceneCollector::FindHead(const GameObject& object, Track& track) {
    for (std::size_t i = 0; i < object.childCount(); ++i) {
        const GameObject* child = object.GetChild(i);
        if (child->name != "Head") continue;
        const MeshRenderer* shape = child->GetComponent<MeshRenderer>();
        const Vector3 local = child->localPosition();
        const float half = shape ? HalfHeight(shape->mesh) * shape->shapeScale.y * child->localScale().y : 0.0f;
        track.hasHead = true;
        track.headMiddle = local.y;
        track.headJoint = {local.x, local.y - half, local.z};
        return;
    }
}

Mat4 SceneCollector::BonePose(const ModelFrame& model, int bone) const {
    if (!model.skin || bone < 0 || static_cast<std::size_t>(bone) >= model.skin->bones.size()) {
        return model.world.Affine(model.inverse);
    }
    const auto& r = model.skin->bones[static_cast<std::size_t>(bone)];
    const Mat4 local(std::array<float, 16>{r[0], r[4], r[8], 0.0f, r[1], r[5], r[9], 0.0f, r[2], r[6], r[10], 0.0f,
                                           r[3], r[7], r[11], 1.0f});
    return model.world.Affine(local).Affine(model.inverse);
}

void SceneCollector::EmitBody(const SkinnedMeshRenderer& skin, const Material* override, const Context& context) {
    ModelFrame& model = models_[static_cast<std::size_t>(context.model)];
    const SkinnedBody& body = *skin.body;
    // The far detail once the body is under about 200 pixels tall.
    const float depth = Vector3::Dot(model.centre - cameraPosition_, cameraForward_);
    const float size = 2.0f * model.world.Column(1).Magnitude();
    const bool far = depth > 0.05f && size / depth * pixelsPerUnitAtDepthOne_ < 200.0f;

    Color colour = Times(skin.sharedMaterial ? skin.sharedMaterial->color() : Color::White(), skin.color);
    Color glow = Color::Clear();
    bool lit = true;
    if (override) {
        const Color look = override->color();
        if (override->IsTransparent()) {
            colour = MixRgb(colour, Times(look, skin.color), look.a);  // a coat: the fire's char
        } else {
            colour = MixRgb(colour, Times(look, skin.color), 0.7f * look.a);
            glow = Color{look.r, look.g, look.b, 0.9f * look.a};
            lit = override->shader != "Unlit";
        }
    }
    SkinnedDraw draw;
    draw.mesh = far ? &body.far : &body.near;
    draw.shadowMesh = body.shadow.vertexCount() > 0 ? &body.shadow : draw.mesh;
    std::memcpy(draw.instance.model, model.world.m.data(), sizeof(draw.instance.model));
    SetColor(draw.instance.color, colour);
    SetColor(draw.instance.glow, glow);
    draw.instance.params[0] = lit ? 1.0f : 0.0f;
    draw.instance.params[1] = model.flash;
    draw.instance.params[2] = draw.instance.params[3] = 0.0f;
    // The body reaches about its height from its feet.
    draw.castsSun = lists_->view.sunShadow && skin.castShadows && InSunMap(model.centre, size);
    draw.firstBone = static_cast<std::uint32_t>(lists_->boneRows.size() / 12);
    draw.boneCount = static_cast<std::uint32_t>(skin.bones.size());
    for (const auto& rows : skin.bones) lists_->boneRows.insert(lists_->boneRows.end(), rows.begin(), rows.end());
    lists_->skinned.push_back(draw);
    // One shadow for the body, as for a model of parts.
    if (skin.castShadows) {
        model.castsShadow = true;
        model.reach = std::max(model.reach, 0.45f * model.world.Column(0).Magnitude());
        model.top = std::max(model.top, model.centre.y + size * 0.95f);
    }
}

void SceneCollector::FinishModel(int index) {
    const ModelFrame& model = models_[static_cast<std::size_t>(index)];
    if (!model.castsShadow || !shadowsOn_ || lists_->view.sunShadow) return;
    const float r = std::clamp(model.reach, 0.2f, 3.0f);
    EmitBlob({model.centre.x, 0.0f, model.centre.z}, {r, 0.0f, 0.0f}, {0.0f, 0.0f, r},
             std::max(0.0f, model.centre.y) + (model.top - model.centre.y) * 0.5f, 2.0f);
}

Mat4 SceneCollector::SunView(int mapSize) const {
    // A square of the ground seen straight down the sun's rays, centred a
    // little up the road from the camera: where the battle is.
    Vector3 ahead{cameraForward_.x, 0.0f, cameraForward_.z};
    ahead = ahead.SqrMagnitude() > 1e-6f ? ahead.Normalized() : Vector3::Forward();
    const Vector3 f = lightDirection_;
    Vector3 r = Vector3::Cross(Vector3::Up(), f);
    r = r.SqrMagnitude() > 1e-6f ? r.Normalized() : Vector3::Right();
    const Vector3 u = Vector3::Cross(f, r);
    const Vector3 centre = Vector3{cameraPosition_.x, 0.0f, cameraPosition_.z} + ahead * kSunAhead;
    // Whole texels across: the shadows' edges stay put as the camera shakes.
    const float texel = 2.0f * kSunReach / static_cast<float>(mapSize);
    const float x = std::round(Vector3::Dot(r, centre) / texel) * texel;
    const float y = std::round(Vector3::Dot(u, centre) / texel) * texel;
    Mat4 m;
    const float rows[3][4] = {{r.x / kSunReach, r.y / kSunReach, r.z / kSunReach, -x / kSunReach},
                              {u.x / kSunReach, u.y / kSunReach, u.z / kSunReach, -y / kSunReach},
                              {f.x / kSunDepth, f.y / kSunDepth, f.z / kSunDepth, -Vector3::Dot(f, centre) / kSunDepth}};
    for (int row = 0; row < 3; ++row) {
        for (int c = 0; c < 4; ++c) m(row, c) = rows[row][c];
    }
    return m;
}

bool SceneCollector::InSunMap(Vector3 centre, float radius) const {
    // The map's rows across are in units of kSunReach.
    const Mat4& sun = lists_->view.lightViewProj;
    for (int row = 0; row < 2; ++row) {
        const float at = sun(row, 0) * centre.x + sun(row, 1) * centre.y + sun(row, 2) * centre.z + sun(row, 3);
        if (std::fabs(at) > 1.0f + radius / kSunReach) return false;
    }
    return true;
}

void SceneCollector::FaceCamera(Mat4& m) const {
    const Vector3 centre = m.Column(3);
    const Vector3 x = m.Column(0);
    const Vector3 y = m.Column(1);
    const float width = x.Magnitude();
    const float height = y.Magnitude();
    Vector3 toCamera = (cameraPosition_ - centre).Normalized();
    if (toCamera.SqrMagnitude() < 1e-6f) toCamera = -cameraForward_;
    if (std::max(width, height) > 1.5f * std::max(std::min(width, height), 1e-6f)) {
        // A tracer keeps its length and turns about it towards the camera.
        const bool alongY = height >= width;
        const Vector3 axis = (alongY ? y : x).Normalized();
        Vector3 across = Vector3::Cross(axis, toCamera).Normalized();
        if (across.SqrMagnitude() < 1e-6f) across = cameraRight_;
        const Vector3 normal = Vector3::Cross(across, axis).Normalized();
        if (alongY) {
            m.SetColumn(0, across * width);
            m.SetColumn(1, axis * height);
        } else {
            m.SetColumn(0, axis * width);
            m.SetColumn(1, across * height);
        }
        m.SetColumn(2, normal);
    } else {
        m.SetColumn(0, cameraRight_ * width);
        m.SetColumn(1, cameraUp_ * height);
        m.SetColumn(2, cameraForward_);
    }
}

bool SceneCollector::MakeStreak(MeshKind kind, Mat4& m) const {
    if (kind != MeshKind::Box && kind != MeshKind::Capsule && kind != MeshKind::Cylinder) return false;
    // Full extents of the shape along its three axes.
    const float along = kind == MeshKind::Box ? 1.0f : 2.0f;
    const float extent[3] = {m.Column(0).Magnitude(), m.Column(1).Magnitude() * along, m.Column(2).Magnitude()};
    int longest = 0;
    for (int i = 1; i < 3; ++i) {
        if (extent[i] > extent[longest]) longest = i;
    }
    // Long along one axis only: a flat disc or plate is no streak.
    float thick = 0.0f, thin = 1e9f;
    for (int i = 0; i < 3; ++i) {
        if (i == longest) continue;
        thick = std::max(thick, extent[i]);
        thin = std::min(thin, extent[i]);
    }
    if (extent[longest] < 8.0f * thick || extent[longest] <= 0.0f) return false;

    const Vector3 centre = m.Column(3);
    const Vector3 axis = m.Column(longest).Normalized();
    Vector3 toCamera = (cameraPosition_ - centre).Normalized();
    Vector3 across = Vector3::Cross(axis, toCamera).Normalized();
    if (across.SqrMagnitude() < 1e-6f) across = cameraRight_;
    // At least three pixels wide wherever it flies.
    const float depth = std::max(Vector3::Dot(centre - cameraPosition_, cameraForward_), 0.05f);
    const float width = std::max(thin, 3.0f * depth / std::max(pixelsPerUnitAtDepthOne_, 1.0f));
    m.SetColumn(0, across * width);
    m.SetColumn(1, axis * extent[longest]);
    m.SetColumn(2, Vector3::Cross(across, axis).Normalized());
    return true;
}

void SceneCollector::EmitRenderer(const MeshRenderer& renderer, const Material* override, const Context& context) {
    // MeshRenderer::ShapeMatrix, from the world pose the walk handed down.
    const World& world = context.world;
    auto toWorld = [&](Vector3 local) { return Rotate(world.rotation, Vector3::Scale(world.scale, local)); };
    const Quaternion shape = renderer.shapeRotation;
    const Vector3 columns[3] = {toWorld(Rotate(shape, Vector3::Right() * renderer.shapeScale.x)),
                                toWorld(Rotate(shape, Vector3::Up() * renderer.shapeScale.y)),
                                toWorld(Rotate(shape, Vector3::Forward() * renderer.shapeScale.z))};
    const Vector3 origin = world.position + toWorld(renderer.shapeOffset);
    Mat4 matrix(std::array<float, 16>{columns[0].x, columns[0].y, columns[0].z, 0.0f, columns[1].x, columns[1].y,
                                      columns[1].z, 0.0f, columns[2].x, columns[2].y, columns[2].z, 0.0f, origin.x,
                                      origin.y, origin.z, 1.0f});
    if (context.pose) matrix = context.pose->Affine(matrix);
    const Material* shared = renderer.sharedMaterial.get();
    if (UsesShader(shared, "GroundShade")) {
        EmitGroundShade(matrix, Times(shared->color(), renderer.color).a);
        return;
    }
    MeshKind mesh = renderer.mesh;
    if (mesh == MeshKind::Quad) {
        FaceCamera(matrix);
    } else if (UsesShader(shared, "Unlit") && MakeStreak(mesh, matrix)) {
        // A thin glowing streak (a tracer) is a quad along its flight that faces the camera.
        mesh = MeshKind::Quad;
    }

    Color colour = Times(shared ? shared->color() : Color::White(), renderer.color);
    // Looks drawn by a pattern of the patterned mesh shader (see shaders/mesh.frag).
    float pattern = 0, style = 0;
    bool glows = false;
    // Most shapes are "Standard": one letter tells them from the patterned
    // looks (and a second from "Surface").
    if (shared && !shared->shader.empty() && (shared->shader[0] != 'S' || shared->shader == "Surface")) {
        glows = shared->shader == "Glow";
        if (shared->shader == "Facade") {
            pattern = 1;
            style = shared->GetFloat("_Style");
        } else if (shared->shader == "MuzzleFlash") {
            pattern = 3;
            style = shared->GetFloat("_Style");
        } else if (shared->shader == "Surface") {
            pattern = 4;
            style = shared->GetFloat("_Mode");
        }
    }
    bool lit = !UsesShader(shared, "Unlit") && !glows && pattern != 3 && mesh != MeshKind::Quad;
    bool transparent = shared && shared->IsTransparent();
    Color glow = Color::Clear();
    if (override) {
        const Color look = override->color();
        if (override->IsTransparent()) {
            // A coat over the parts' own colours.
            colour = MixRgb(colour, Times(look, renderer.color), look.a);
        } else {
            colour = MixRgb(colour, Times(look, renderer.color), 0.7f * look.a);
            glow = Color{look.r, look.g, look.b, 0.9f * look.a};
            lit = lit && override->shader != "Unlit";
        }
    }
    float flash = 0;
    if (context.model >= 0) flash = models_[static_cast<std::size_t>(context.model)].flash;
    if (transparent && colour.a <= 0.001f) return;

    DrawInstance instance;
    std::memcpy(instance.model, matrix.m.data(), sizeof(instance.model));
    SetColor(instance.color, colour);
    SetColor(instance.glow, glow);
    instance.params[0] = lit ? 1.0f : 0.0f;
    instance.params[1] = flash;
    instance.params[2] = pattern == 4 ? std::max(shared->GetFloat("_Scale", 4.0f), 0.01f) : pattern;
    instance.params[3] = style;
    if (glows) {
        // A glowing bar is a pair of lights at its two ends (a zombie's eyes),
        // each with a soft halo once it is large enough on screen to show one.
        pattern = 2;
        instance.params[2] = pattern;
        const Vector3 centre = matrix.Column(3);
        const Vector3 across = matrix.Column(0);
        const float height = matrix.Column(1).Magnitude();
        const float depth = std::max(Vector3::Dot(centre - cameraPosition_, cameraForward_), 0.05f);
        if (height * pixelsPerUnitAtDepthOne_ / depth < 0.6f) return;  // smaller than a pixel
        if (height * pixelsPerUnitAtDepthOne_ / depth > 2.5f && colour.a > 0.0f) {
            for (float end : {-0.34f, 0.34f}) {
                const Vector3 at = centre + across * end;
                lists_->additive.push_back(
                    Billboard{{at.x, at.y, at.z, 3.5f * height}, {colour.r, colour.g, colour.b, 0.55f}});
            }
        }
    }
    const int handle = MeshFor(mesh, matrix);
    if (transparent || pattern > 0) {
        // Put in order when the walk is done (Order).
        const float depth = transparent ? Vector3::Distance(matrix.Column(3), cameraPosition_) : 0.0f;
        const Pattern look = transparent ? Pattern::None : static_cast<Pattern>(static_cast<int>(pattern));
        const int surface = pattern == 4 ? static_cast<int>(shared->GetFloat("_Surface")) : 0;
        (transparent ? transparentKeys_ : patternedKeys_)
            .push_back(Keyed{depth, handle, look, static_cast<std::uint32_t>(unsorted_.size()), surface});
        unsorted_.push_back(instance);
    } else {
        lists_->opaque[static_cast<std::size_t>(handle)].push_back(instance);
    }
    if (lists_->view.sunShadow) {
        const Vector3 half = Mesh::Primitive(mesh).boundsMax;
        const float reach = half.x * matrix.Column(0).Magnitude() + half.y * matrix.Column(1).Magnitude() +
                            half.z * matrix.Column(2).Magnitude();
        if (renderer.castShadows && !transparent && mesh != MeshKind::Quad && mesh != MeshKind::Plane &&
            InSunMap(matrix.Column(3), reach)) {
            lists_->casters[static_cast<std::size_t>(handle)].push_back(instance);
        }
        return;
    }
    EmitShadow(renderer, mesh, matrix, context);
}

void SceneCollector::EmitShadow(const MeshRenderer& renderer, MeshKind mesh, const Mat4& matrix,
                                const Context& context) {
    if (!renderer.castShadows || !shadowsOn_ || mesh == MeshKind::Quad || mesh == MeshKind::Plane) {
        return;
    }
    const Vector3 centre = matrix.Column(3);
    const Vector3 cx = matrix.Column(0);
    const Vector3 cy = matrix.Column(1);
    const Vector3 cz = matrix.Column(2);
    const float halfY =
        std::fabs(cy.y) * Mesh::Primitive(mesh).boundsMax.y + std::fabs(cx.y) * 0.5f + std::fabs(cz.y) * 0.5f;
    if (context.model >= 0) {
        // Parts of a model add to its one shadow.
        ModelFrame& model = models_[static_cast<std::size_t>(context.model)];
        model.castsShadow = true;
        const float dx = centre.x - model.centre.x;
        const float dz = centre.z - model.centre.z;
        const float width = 0.5f * std::max(std::hypot(cx.x, cx.z), std::hypot(cz.x, cz.z));
        model.reach = std::max(model.reach, std::hypot(dx, dz) + width);
        model.top = std::max(model.top, centre.y + halfY);
        return;
    }
    // Flat things lying on the ground cast nothing worth a blob.
    if (halfY < 0.05f) return;
    const Vector3 u = Vector3{cx.x, 0.0f, cx.z} * 0.5f;
    const Vector3 v = Vector3{cz.x, 0.0f, cz.z} * 0.5f;
    const float base = centre.y - halfY;
    EmitBlob({centre.x, 0.0f, centre.z}, u, v, std::max(0.0f, base) + halfY,
             mesh == MeshKind::Box ? 6.0f : 2.0f);
}

void SceneCollector::CollectLights(const RenderList& list) {
    DrawView& view = lists_->view;

    std::array<float, kMostPointLights> nearness{};
    int& count = view.pointLightCount;
    for (const auto& entry : list.pointLights()) {
        const PointLight& light = *entry.component;
        if (!light.Shines()) continue;
        const Vector3 at = light.gameObject()->position();
        if (!SphereInView(at, light.range)) continue;
        const float near = (at - cameraPosition_).Magnitude() - light.range;
        // Farther down the road the haze has it: not worth a light on every fragment.
        if (near > kFarthestPointLight) continue;
        // Kept in order of nearness; a farther one than all of a full list is left out.
        int slot = count;
        while (slot > 0 && nearness[static_cast<std::size_t>(slot - 1)] > near) --slot;
        if (slot >= kMostPointLights) continue;
        const int last = std::min(count, kMostPointLights - 1);
        for (int i = last; i > slot; --i) {
            nearness[static_cast<std::size_t>(i)] = nearness[static_cast<std::size_t>(i - 1)];
            view.pointLights[static_cast<std::size_t>(i)] = view.pointLights[static_cast<std::size_t>(i - 1)];
        }
        count = std::min(count + 1, kMostPointLights);
        nearness[static_cast<std::size_t>(slot)] = near;
        DrawPointLight& out = view.pointLights[static_cast<std::size_t>(slot)];
        out.place[0] = at.x;
        out.place[1] = at.y;
        out.place[2] = at.z;
        out.place[3] = light.range;
        SetColor(out.color, {light.color.r * light.intensity, light.color.g * light.intensity,
                             light.color.b * light.intensity, std::clamp(light.downward, 0.0f, 1.0f)});
    }
}

void SceneCollector::EmitGroundShade(const Mat4& matrix, float darkness) {
    if (darkness <= 0.01f) return;
    const Vector3 u = matrix.Column(0) * 0.5f;
    const Vector3 v = matrix.Column(2) * 0.5f;
    const Vector3 centre = matrix.Column(3);
    Blob blob;
    blob.centre[0] = centre.x;
    blob.centre[1] = 0.02f;
    blob.centre[2] = centre.z;
    blob.centre[3] = darkness;
    blob.axes[0] = u.x;
    blob.axes[1] = u.z;
    blob.axes[2] = v.x;
    blob.axes[3] = v.z;
    // Round (an ellipse along the wall, for a long strip): the cheaper program.
    blob.shape[0] = 2.0f;
    blob.shape[1] = blob.shape[2] = blob.shape[3] = 0;
    lists_->roundBlobs.push_back(blob);
}

void SceneCollector::EmitBlob(Vector3 centre, Vector3 u, Vector3 v, float height, float squareness) {
    // Fades as the caster rises; slides a little away from the sun.
    const float darkness = kShadowDarkness * std::clamp(1.0f - (height - 1.0f) / 6.0f, 0.0f, 1.0f);
    if (darkness <= 0.01f) return;
    const float down = std::max(-lightDirection_.y, 0.3f);
    const Vector3 slide = Vector3{lightDirection_.x, 0.0f, lightDirection_.z} * (0.3f * height / down);
    Blob blob;
    blob.centre[0] = centre.x + slide.x;
    blob.centre[1] = 0.025f;
    blob.centre[2] = centre.z + slide.z;
    blob.centre[3] = darkness;
    blob.axes[0] = u.x;
    blob.axes[1] = u.z;
    blob.axes[2] = v.x;
    blob.axes[3] = v.z;
    blob.shape[0] = squareness;
    blob.shape[1] = blob.shape[2] = blob.shape[3] = 0;
    (squareness == 2.0f ? lists_->roundBlobs : lists_->blobs).push_back(blob);
}

void SceneCollector::EmitParticles(const ParticleSystem& system) {
    const Material* material = system.material.get();
    const Color tint = material ? material->color() : Color::White();
    auto& list = material && material->IsTransparent() ? lists_->blended : lists_->additive;
    for (const zp::Particle& p : system.particles()) {
        const Vector3 at = system.ToWorld(p);
        const Color c = Times(p.color, tint);
        if (c.a <= 0.001f || p.size <= 0.0f) continue;
        Billboard out;
        out.positionSize[0] = at.x;
        out.positionSize[1] = at.y;
        out.positionSize[2] = at.z;
        out.positionSize[3] = p.size;
        SetColor(out.color, c);
        list.push_back(out);
    }
}

}  // namespace zp
