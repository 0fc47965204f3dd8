#pragma once

// The first stage of drawing the 3D scene: from the main camera, the scene's
// RenderList (its running shapes, models and particle systems) fills the
// frame's DrawLists, with no GL call (it runs, and is tested, without a
// window). Renderer3D submits the lists. Nothing walks the scene's objects:
// each listed thing keeps where it stands (its chain of objects up to its
// root, its model, the looks above it) until that chain changes.
//
// Every visible MeshRenderer becomes an instance of its primitive, every
// live particle a camera-facing soft disc. Looks: the resolved material's
// "_Color" times the renderer's tint, lit by the main light and its ambient
// colour ("Unlit" is not lit; "Transparent" blends by alpha, back to front,
// after the opaque pass). A status look set on a model root
// (MeshRenderer::material) shows on every part below it: a transparent one
// is a coat laid over the parts' own colours by its alpha (a burning zombie
// chars as the fire's alpha grows), any other one tints the parts with its
// colour and lights their rims with it. A model that jumps across the field
// from one frame to the next (a teleport) flashes white.
//
// Quads face the camera: a stretched one (a tracer) turns about its long
// axis, a square one is a billboard. An unlit box, capsule or cylinder eight
// times longer than thick is such a streak too, at least three pixels wide.
//
// Models (a SkinnedMeshRenderer's object) are posed from the nearest
// animator at or above them, by part name (ModelPose); a model wholly
// outside the view is left out with everything below it. Everything that
// casts shadows gets a soft dark blob on the ground (y = 0) under it, one
// per model; with the sun's shadow map on (SetSunShadows) it goes into the
// sun's depth pass instead (DrawLists::casters and the first
// DrawLists::sunBodies bodies), if it stands where it can shade a texel of
// the map. A shape with the "GroundShade" look is no shape but such a blob
// of its footprint, on low and high graphics alike: the shade at a wall's
// foot. Round shapes go to the tessellation their size on screen asks for
// (a far zombie's head needs no 600 triangles). Point lights that shine and
// reach into the view, within 20 m of the camera, are listed with the view,
// at most kMostPointLights, those whose reach comes nearest first.

#include <array>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "frontend/DrawLists.h"
#include "frontend/Mat4.h"
#include "frontend/ModelPose.h"
#include "platform/core/Ref.h"

namespace zp {

class Animator;
class Component;
class GameObject;
class Material;
class MeshRenderer;
class ParticleSystem;
class RenderList;
class Scene;
class SkinnedMeshRenderer;

class SceneCollector {
public:
    // An object's world position, rotation and scale.
    struct World {
        Vector3 position;
        Quaternion rotation;
        Vector3 scale = Vector3::One();
    };

    SceneCollector();

    // Fills `lists` (cleared first) with the scene as the main camera sees
    // it on a view of `aspect` that is `pixelHeight` pixels tall. `seconds`
    // is the real time since the last frame (for the flashes).
    void Collect(const Scene& scene, float aspect, int pixelHeight, float seconds, DrawLists& lists);
    // On: what casts shadows goes into the sun's depth pass, fitted to the
    // road in front of the camera; off (the first way): round blobs.
    void SetSunShadows(bool on) { sunShadows_ = on; }

private:
    // A model of this frame: its pose and what its shadow covers.
    struct ModelFrame {
        const GameObject* object = nullptr;
        Mat4 world;
        Mat4 inverse;
        Mat4 body;  // world-space pose of the body
        ModelPose pose;
        bool hasHead = false;
        Vector3 headJoint;
        float headMiddle = 0;
        float flash = 0;
        Vector3 centre;
        float reach = 0;  // shadow radius on the ground
        float top = 0;
        bool castsShadow = false;
        World place;  // of the model's root
        const SkinnedMeshRenderer* skin = nullptr;  // a model with a skinned body
        Mat4 headPose, chestPose;                   // world-space poses its parts ride on
    };
    // What a shape is drawn with.
    struct Context {
        const Animator* animator = nullptr;
        int model = -1;              // index into models_
        const Mat4* pose = nullptr;  // world-space pose of the model part it belongs to
        World world;                 // of its object
    };
    // A model kept from frame to frame, by its root object.
    struct Track {
        Vector3 position;
        std::int64_t frame = -1;  // last drawn
        float flash = 0;
        float reach = -1;  // how far the model's parts reach from its origin, in its own units
        std::int64_t seen = -1;  // last listed, drawn or outside the view
        int model = -1;          // index into models_ in the frame it was seen; -1 outside the view
        bool hasHead = false;    // a child named "Head", where hats ride
        float headMiddle = 0;
        Vector3 headJoint;
    };
    static constexpr int kMostDepth = 12;
    static constexpr int kMostLooks = 4;
    // Where a listed shape or particle system stands in the scene, worked
    // out when it joins the list and again whenever the chain of objects
    // from it to its root is no longer the same (checked every frame, on
    // the way up that the world pose takes anyway).
    struct Placement {
        std::uint32_t serial = 0;  // of the list entry it was worked out for
        std::uint32_t epoch = 0;
        bool skip = false;  // under a canvas, or not its object's first shape or system
        bool deep = false;  // deeper than kMostDepth, or more shapes above than kMostLooks: worked out every frame
        int depth = 0;      // objects in chain
        std::array<const GameObject*, kMostDepth> chain{};  // the object, its parent, ... its root
        int looks = 0;
        std::array<Ref<const MeshRenderer>, kMostLooks> lookChain{};  // the first shapes above, nearest first
        Ref<const Animator> animator;  // the nearest at or above
        int modelAt = -1;                     // index in chain of the model's root, for a model's part
        Track* model = nullptr;  // a part's model, or a model root's own
        ModelPose::Limb limb = ModelPose::Limb::Body;  // of the model's direct child it hangs from
        Ref<const MeshRenderer> limbShape;             // that child's shape
        bool animatorSeen = false;  // whether there were an animator and a limb's shape, so that
        bool limbShapeSeen = false; // one destroyed since is noticed

        // The same chain of objects, and every component named still there.
        bool StillHolds(const GameObject& object) const;
        World WorldOf() const;
        // The world pose of the object from that of chain[from].
        World WorldBelow(int from, World world) const;
        // The status look in effect: its own, or the one handed down.
        const Material* OwnLook(const MeshRenderer& renderer) const;
    };
    // A patterned or transparent instance before its list is put in order.
    struct Keyed {
        float depth;  // transparent: distance from the camera
        int mesh;
        Pattern pattern;
        std::uint32_t index;  // into unsorted_
        int surface = 0;      // a Surface look's texture
    };

    void SetView(float aspect, int pixelHeight);
    void Resolve(const Component& component, bool isModel, Placement& placement);
    Placement& PlacementOf(std::vector<Placement>& placements, std::size_t slot, const Component& component,
                           std::uint32_t serial, bool isModel);
    void CollectModels(const RenderList& list);
    void CollectShapes(const RenderList& list);
    void CollectParticles(const RenderList& list);
    // The running point lights that shine into the view, the nearest to the
    // camera (by how near their reach comes) when more than the most.
    void CollectLights(const RenderList& list);
    // The world pose of a listed thing, and its model's pose when it is a
    // model's part; false when its model is outside the view.
    bool PlaceInModel(const Placement& placement, Context& context, Mat4& limbPose);
    Mat4 LimbPose(const ModelFrame& model, ModelPose::Limb limb, const GameObject& object,
                  const MeshRenderer* shape) const;
    // False when the whole model lies outside the view: nothing of it is drawn.
    bool StartModel(const GameObject& object, Track& track, const Context& context);
    void FindHead(const GameObject& object, Track& track);
    bool SphereInView(Vector3 centre, float radius) const;
    void FinishModel(int index);
    void EmitRenderer(const MeshRenderer& renderer, const Material* override, const Context& context);
    void EmitBody(const SkinnedMeshRenderer& skin, const Material* override, const Context& context);
    // World-space pose of bone `bone` of a bodied model (its own pose without bones).
    Mat4 BonePose(const ModelFrame& model, int bone) const;
    void EmitShadow(const MeshRenderer& renderer, MeshKind mesh, const Mat4& matrix, const Context& context);
    // The sun's view of the road in front of the camera, as DrawView::lightViewProj.
    Mat4 SunView(int mapSize) const;
    // Whether a sphere reaches into the square of the sun's map (its depth
    // range holds the whole street): outside it casts into no texel.
    bool InSunMap(Vector3 centre, float radius) const;
    void EmitParticles(const ParticleSystem& system);
    void EmitBlob(Vector3 centre, Vector3 u, Vector3 v, float height, float squareness);
    // A "GroundShade" shape: its footprint on the ground as a soft round blob of `darkness`.
    void EmitGroundShade(const Mat4& matrix, float darkness);
    void FaceCamera(Mat4& matrix) const;
    bool MakeStreak(MeshKind kind, Mat4& matrix) const;
    int MeshFor(MeshKind kind, const Mat4& matrix) const;
    // The patterned and transparent lists in drawing order, in runs of one look and mesh.
    void Order(std::vector<Keyed>& keyed, std::vector<DrawInstance>& out, std::vector<DrawRun>& runs);

    DrawLists* lists_ = nullptr;  // being filled
    std::vector<ModelFrame> models_;
    std::vector<Keyed> patternedKeys_;
    std::vector<Keyed> transparentKeys_;
    std::vector<DrawInstance> unsorted_;
    std::unordered_map<const GameObject*, Track> tracks_;
    // Per place of the render list's shapes, models and particle systems.
    std::vector<Placement> shapePlaces_;
    std::vector<Placement> modelPlaces_;
    std::vector<Placement> particlePlaces_;
    std::uint32_t epoch_ = 1;  // advances when tracks are forgotten

    Vector3 cameraPosition_;
    Vector3 cameraRight_, cameraUp_, cameraForward_;
    float pixelsPerUnitAtDepthOne_ = 1;
    std::array<std::array<float, 4>, 6> frustum_{};  // planes of the view, inside positive
    Vector3 lightDirection_{0.0f, -1.0f, 0.0f};
    bool shadowsOn_ = true;
    bool sunShadows_ = false;
    float frameSeconds_ = 0;
    std::int64_t frame_ = 0;
};

}  // namespace zp
