#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "frontend/GLApi.h"

#include "frontend/DrawLists.h"
#include "frontend/BodyRenderer.h"
#include "frontend/GlProgram.h"
#include "frontend/LitUniforms.h"
#include "frontend/SceneCollector.h"
#include "frontend/SunMapRefresh.h"
#include "platform/render/Mesh.h"
#include "platform/render/Texture.h"

namespace zp {

class Scene;

// Draws the 3D side of the scene from the main camera, in two stages: the
// SceneCollector walks the scene into the frame's DrawLists (what is drawn
// and how, see SceneCollector.h), then Submit hands the lists to OpenGL.
//
// Draws are batched per mesh: one instance upload and one draw call for
// each mesh that appears (a call takes up to 512 instances), so the cost
// grows with the distinct meshes, not with the objects. Round shapes come in
// four tessellations. Lists are kept between frames and reused.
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
        int casters = 0;  // drawn into the sun's shadow map, bodies included
        bool sunMapDrawn = false;  // this frame (it is kept every other frame while the sun's view holds)
    };

    Renderer3D() = default;
    ~Renderer3D();
    Renderer3D(const Renderer3D&) = delete;
    Renderer3D& operator=(const Renderer3D&) = delete;

    bool Init(std::string& error);
    // Collects and submits the scene into the current viewport, which shows
    // the canvas at `aspect` and is `pixelHeight` pixels tall. `seconds` is
    // the real time since the last frame (for the flashes).
    void Draw(const Scene& scene, float aspect, int pixelHeight, float seconds);
    // Takes the surfaces' textures (uploaded with their mip chains), in the
    // order the "_Surface" numbers count; a surface with none is white.
    void SetSurfaces(const std::vector<Texture>& surfaces);
    // High: the sun casts its shadows through a shadow map; low (the cheaper
    // way, for weak phones): round blobs under what casts.
    void SetSunShadows(bool on) { collector_.SetSunShadows(on); }
    // Draws `lists` into the current viewport (cleared first).
    void Submit(const DrawLists& lists);
    const Stats& stats() const { return stats_; }

private:
    // Instances in a float texture the mesh shader reads (seven texels each,
    // 256 a row), and which part of a list it holds this frame.
    struct InstanceStream {
        GLuint texture = 0;
        std::size_t rows = 0;
        const DrawInstance* list = nullptr;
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
        InstanceStream casters;  // the sun's depth pass
    };
    // Where the mesh shaders' uniforms are, found once.
    struct MeshUniforms {
        LitUniforms lit;
        GLint instances = -1, first = -1;
    };

    void UploadMesh(const Mesh& mesh, MeshBuffers& buffers);
    void Upload(GLuint buffer, std::size_t& capacity, const void* data, std::size_t bytes);
    // Puts `count` instances into `stream`'s texture, growing it if need be, and binds it.
    void UploadInstances(InstanceStream& stream, const DrawInstance* data, std::size_t count);
    void SetMeshUniforms(const DrawView& view);
    void DrawOpaque(const DrawLists& lists);
    void DrawRuns(const std::vector<DrawInstance>& list, const std::vector<DrawRun>& runs, InstanceStream& stream);
    void DrawShadows(const DrawLists& lists);
    // The casters' depth from the sun into shadowMap_, then back to the
    // framebuffer and viewport that were bound.
    void DrawSunDepth(const DrawLists& lists);
    bool InitSunMap(std::string& error);
    void DrawParticles(const DrawLists& lists);
    void DrawSky(const DrawView& view);
    // Draws instances [first, first + count) of `list` (`total` long) with
    // `buffers`' mesh, uploading through `stream` what it does not hold yet.
    void DrawInstances(MeshBuffers& buffers, InstanceStream& stream, const MeshUniforms& uniforms,
                       const DrawInstance* list, std::size_t total, std::size_t first, std::size_t count);
    void CountDraw(const MeshBuffers& buffers, std::size_t instances);
    void CountQuads(std::size_t quads);  // camera-facing quads: particles, shadow blobs

    // Each program twice: [0] plain, [1] in the sun's shadow map (sun_ picks).
    std::array<GlProgram, 2> meshPrograms_;
    std::array<std::array<GlProgram, kPatterns>, 2> patternPrograms_;  // the same with a patterned look each
    int sun_ = 0;
    // Mesa's llvmpipe lets the bodies' vertex stage read the sun's map while
    // its rasteriser threads may still be drawing it (the same frame then
    // shades a few far bodies differently from run to run): there the
    // depth pass is waited for. No other driver needs it.
    bool waitForSunMap_ = false;
    GlProgram depthProgram_;  // the shapes into the sun's shadow map
    MeshUniforms depthUniforms_;
    GLuint sunFbo_ = 0, sunMap_ = 0;
    SunMapRefresh sunRefresh_;
    GlProgram particleProgram_;
    GlProgram blobProgram_;
    GlProgram roundBlobProgram_;
    GlProgram skyProgram_;
    std::array<MeshBuffers, kMeshHandles> meshes_{};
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
    std::array<MeshUniforms, 2> meshUniforms_;
    std::array<std::array<MeshUniforms, kPatterns>, 2> patternUniforms_{};
    struct {
        GLint viewProj = -1, roundViewProj = -1;
    } blobUniforms_;
    struct {
        GLint viewProj = -1, right = -1, up = -1, additive = -1;
    } particleUniforms_;
    struct {
        GLint right = -1, up = -1, forward = -1, halfExtent = -1, horizon = -1, zenith = -1;
    } skyUniforms_;

    BodyRenderer bodies_;
    std::vector<GLuint> surfaces_;  // textures by surface number
    GLuint white_ = 0;              // for a surface with no texture
    // The textures of a run of surface `surface` and its lit variant, bound.
    void BindSurface(int surface);
    SceneCollector collector_;
    DrawLists lists_;
    std::int64_t frame_ = 0;
    Stats stats_;
};

}  // namespace zp
