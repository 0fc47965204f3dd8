#pragma once

// The first stage of drawing the 3D scene: a walk of the scene from the main
// camera that fills the frame's DrawLists, with no GL call (it runs, and is
// tested, without a window). Renderer3D submits the lists.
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
// Models (a SkinnedMeshRenderer's object) with a skinned body draw it bent
// by the bones its motion left (DrawLists::skinned), and their parts ride on
// its head or chest bone; the others are posed from the nearest animator at
// or above them, by part name (ModelPose); a model wholly
// outside the view is left out with everything below it. Everything that
// casts shadows gets a soft dark blob on the ground (y = 0) under it, one
// per model. A "Surface" look is drawn with the texture its "_Surface"
// numbers, mapped by world position ("_Scale" metres a tile, "_Mode" 1 for
// house fronts whose bays light some windows). Round shapes go to the tessellation their size on screen asks
// for (a far zombie's head needs no 600 triangles).

#include <array>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "frontend/DrawLists.h"
#include "frontend/Mat4.h"
#include "frontend/ModelPose.h"

namespace zp {

class Animator;
class GameObject;
class Material;
class MeshRenderer;
class ParticleSystem;
class Scene;
class SkinnedMeshRenderer;

class SceneCollector {
public:
    SceneCollector();

    // Fills `lists` (cleared first) with the scene as the main camera sees
    // it on a view of `aspect` that is `pixelHeight` pixels tall. `seconds`
    // is the real time since the last frame (for the flashes).
    void Collect(const Scene& scene, float aspect, int pixelHeight, float seconds, DrawLists& lists);

private:
    // A model being walked: its pose and what its shadow covers.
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
        const SkinnedMeshRenderer* skin = nullptr;  // a model with a skinned body
        Mat4 headPose, chestPose;                   // world-space poses its parts ride on
    };
    // An object's world position, rotation and scale, handed down the walk
    // so that no object's is worked out twice.
    struct World {
        Vector3 position;
        Quaternion rotation;
        Vector3 scale = Vector3::One();
    };
    struct Context {
        const Material* inherited = nullptr;  // the status look handed down
        const Animator* animator = nullptr;
        int model = -1;                       // index into models_
        bool childOfModel = false;
        const Mat4* pose = nullptr;           // world-space pose of this subtree
        World world;                          // of the object being visited
    };
    struct Track {
        Vector3 position;
        std::int64_t frame = -1;
        float flash = 0;
        float reach = -1;  // how far the model's parts reach from its origin, in its own units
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
    void Visit(const GameObject& object, Context context);
    // False when the whole model lies outside the view: nothing of it is drawn.
    bool StartModel(const GameObject& object, const Context& context);
    bool SphereInView(Vector3 centre, float radius) const;
    void FinishModel(int index);
    void EmitRenderer(const MeshRenderer& renderer, const Material* override, const Context& context);
    void EmitBody(const SkinnedMeshRenderer& skin, const Material* override, const Context& context);
    // World-space pose of bone `bone` of a bodied model (its own pose without bones).
    Mat4 BonePose(const ModelFrame& model, int bone) const;
    void EmitShadow(const MeshRenderer& renderer, MeshKind mesh, const Mat4& matrix, const Context& context);
    void EmitParticles(const ParticleSystem& system);
    void EmitBlob(Vector3 centre, Vector3 u, Vector3 v, float height, float squareness);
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

    Vector3 cameraPosition_;
    Vector3 cameraRight_, cameraUp_, cameraForward_;
    float pixelsPerUnitAtDepthOne_ = 1;
    std::array<std::array<float, 4>, 6> frustum_{};  // planes of the view, inside positive
    Vector3 lightDirection_{0.0f, -1.0f, 0.0f};
    bool shadowsOn_ = true;
    float frameSeconds_ = 0;
    std::int64_t frame_ = 0;
};

}  // namespace zp
