#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "frontend/GLApi.h"

#include "frontend/GlProgram.h"
#include "frontend/Mat4.h"
#include "frontend/ModelPose.h"
#include "platform/render/Mesh.h"

namespace zp {

class Animator;
class GameObject;
class Material;
class MeshRenderer;
class ParticleSystem;
class Scene;

// Draws the 3D side of the scene from the main camera, whatever the scene
// holds: every visible MeshRenderer as its primitive, every live particle as
// a camera-facing soft disc.
//
// Looks: the resolved material's "_Color" times the renderer's tint, lit by
// the main light and its ambient colour ("Unlit" is not lit; "Transparent"
// blends by alpha, back to front, after the opaque pass). A status look set
// on a model root (MeshRenderer::material) shows on every part below it: a
// transparent one is a coat laid over the parts' own colours by its alpha (a
// burning zombie chars as the fire's alpha grows), any other one tints the
// parts with its colour and lights their rims with it. A model that jumps
// across the field from one frame to the next (a teleport) flashes white.
//
// Quads face the camera: a stretched one (a tracer) turns about its long
// axis, a square one is a billboard. An unlit box, capsule or cylinder eight
// times longer than thick is such a streak too, at least three pixels wide.
//
// Models (a SkinnedMeshRenderer's object) are posed from the nearest
// animator at or above them, by part name (ModelPose). Everything that
// casts shadows gets a soft dark blob on the ground (y = 0) under it, one
// per model.
//
// Draws are batched per mesh: one instance buffer upload and one draw call
// for each mesh that appears (a call takes up to a few hundred instances),
// so the cost grows with the distinct meshes, not with the objects. Round shapes come in three tessellations,
// picked by how large they are on screen (a far zombie's head needs no 600
// triangles). Lists are kept between frames and reused.
class Renderer3D {
public:
    struct Stats {
        float collectMs = 0;  // walking the scene and filling the batches
        int drawCalls = 0;
        int binds = 0;      // programs and vertex arrays switched to
        int uploads = 0;    // buffers filled
        int instances = 0;
        long vertices = 0;  // run through the vertex shader: a mesh's vertices for each instance
        long triangles = 0;
        int models = 0;
        int culledModels = 0;  // whole models outside the view
        int particles = 0;
        int shadows = 0;
    };

    Renderer3D() = default;
    ~Renderer3D();
    Renderer3D(const Renderer3D&) = delete;
    Renderer3D& operator=(const Renderer3D&) = delete;

    bool Init(std::string& error);
    // Draws into the current viewport, which shows the canvas at `aspect`
    // and is `pixelHeight` pixels tall. `seconds` is the real time since the
    // last frame (for the flashes).
    void Draw(const Scene& scene, float aspect, int pixelHeight, float seconds);
    const Stats& stats() const { return stats_; }

private:
    struct Instance {
        float model[16];
        float color[4];
        float glow[4];    // rim light colour, strength
        float params[4];  // lit, flash
    };
    struct Sorted {
        float depth;
        int batch;
        std::uint32_t index;  // into transparent_
    };
    struct Patterned {
        int batch;
        int pattern;  // 1 a building's face, 2 eyes, 3 a muzzle flash
        Instance instance;
    };
    struct Billboard {
        float positionSize[4];
        float color[4];
    };
    struct Blob {
        float centre[4];  // x, y, z, darkness
        float axes[4];    // the footprint's half axes on the ground: u.x, u.z, v.x, v.z
        float shape[4];   // squareness
    };
    // Instances in a float texture the mesh shader reads (seven texels each,
    // 256 a row), and which part of a list it holds this frame.
    struct InstanceStream {
        GLuint texture = 0;
        std::size_t rows = 0;
        const Instance* list = nullptr;
        std::size_t first = 0, count = 0;
        std::int64_t frame = -1;
    };
    // A mesh stored as many copies side by side, each vertex knowing its
    // copy: one draw call draws that many instances without instancing,
    // which a software rasteriser pays for once per instance.
    struct MeshBuffers {
        GLuint vao = 0;
        GLuint vertices = 0;
        GLuint indices = 0;
        GLsizei indexCount = 0;   // of one copy
        GLsizei vertexCount = 0;  // of one copy
        std::size_t copies = 0;
        InstanceStream opaque;
    };
    // Where the mesh shaders' uniforms are, found once.
    struct MeshUniforms {
        GLint viewProj = -1, cameraPosition = -1, cameraForward = -1, lightDirection = -1, lightColor = -1,
              ambient = -1, fogColor = -1, fog = -1, instances = -1, first = -1;
    };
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

    void UploadMesh(const Mesh& mesh, MeshBuffers& buffers);
    void Visit(const GameObject& object, Context context);
    // False when the whole model lies outside the view: nothing of it is drawn.
    bool StartModel(const GameObject& object, const Context& context);
    bool SphereInView(Vector3 centre, float radius) const;
    void FinishModel(int index);
    void EmitRenderer(const MeshRenderer& renderer, const Material* override, const Context& context);
    void EmitParticles(const ParticleSystem& system);
    void EmitBlob(Vector3 centre, Vector3 u, Vector3 v, float height, float squareness);
    void FaceCamera(Mat4& matrix) const;
    bool MakeStreak(MeshKind kind, Mat4& matrix) const;
    void Upload(GLuint buffer, std::size_t& capacity, const void* data, std::size_t bytes);
    // Puts `count` instances into `stream`'s texture, growing it if need be, and binds it.
    void UploadInstances(InstanceStream& stream, const Instance* data, std::size_t count);
    void DrawSky(float aspect);
    // Draws instances [first, first + count) of `list` (`total` long) with
    // `buffers`' mesh, uploading through `stream` what it does not hold yet.
    void DrawInstances(MeshBuffers& buffers, InstanceStream& stream, const MeshUniforms& uniforms,
                       const Instance* list, std::size_t total, std::size_t first, std::size_t count);
    void CountDraw(const MeshBuffers& buffers, std::size_t instances);
    void CountQuads(std::size_t quads);  // camera-facing quads: particles, shadow blobs

    GlProgram meshProgram_;
    static constexpr int kPatterns = 3;
    std::array<GlProgram, kPatterns> patternPrograms_;  // the same with a patterned look each
    GlProgram particleProgram_;
    GlProgram blobProgram_;
    GlProgram roundBlobProgram_;
    GlProgram skyProgram_;
    static constexpr int kLods = 4;
    static constexpr int kBatches = 6 * kLods;  // mesh kind × tessellation
    int BatchOf(MeshKind kind, const Mat4& matrix) const;

    std::array<MeshBuffers, kBatches> meshes_{};
    GLuint cornerVbo_ = 0;  // a unit quad for particles and blobs
    GLuint particleVao_ = 0, particleVbo_ = 0;
    std::size_t particleCapacity_ = 0;
    GLuint blobVao_ = 0, blobVbo_ = 0;
    std::size_t blobCapacity_ = 0;
    InstanceStream patternedStream_;
    InstanceStream transparentStream_;
    std::size_t mostStreamRows_ = 1;
    std::size_t streamInstances_ = 0;  // the most an instance texture holds
    GLuint boundStream_ = 0;
    GLuint skyVao_ = 0;
    MeshUniforms meshUniforms_;
    std::array<MeshUniforms, kPatterns> patternUniforms_{};
    struct {
        GLint viewProj = -1, roundViewProj = -1;
    } blobUniforms_;
    struct {
        GLint viewProj = -1, right = -1, up = -1, additive = -1;
    } particleUniforms_;
    struct {
        GLint right = -1, up = -1, forward = -1, halfExtent = -1, horizon = -1, zenith = -1;
    } skyUniforms_;

    std::array<std::vector<Instance>, kBatches> opaque_;
    std::vector<Patterned> patterned_;
    std::vector<Instance> transparent_;
    std::vector<Sorted> sorted_;
    std::vector<Instance> sortedInstances_;
    std::vector<Billboard> additive_;
    std::vector<Billboard> blended_;
    std::vector<Blob> blobs_;
    std::vector<Blob> roundBlobs_;  // squareness 2: drawn by the cheaper round program
    std::vector<ModelFrame> models_;
    std::unordered_map<const GameObject*, Track> tracks_;

    Vector3 cameraPosition_;
    Vector3 cameraRight_, cameraUp_, cameraForward_;
    float pixelsPerUnitAtDepthOne_ = 1;
    std::array<std::array<float, 4>, 6> frustum_{};  // planes of the view, inside positive
    Vector3 lightDirection_{0.0f, -1.0f, 0.0f};
    bool shadowsOn_ = true;
    float frameSeconds_ = 0;
    std::int64_t frame_ = 0;
    Stats stats_;
};

}  // namespace zp
