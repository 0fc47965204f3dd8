#pragma once

// Draws the frame's skinned bodies (DrawLists::skinned, sorted by mesh) with
// the skinned mesh program: each mesh uploaded once, the first time it is
// drawn, and one instanced draw call for each run of bodies of one mesh,
// their matrices and bones read from a float texture with texelFetch (no
// texture buffers: the same on OpenGL 3.3 and OpenGL ES 3.0). With the
// sun's shadow map on, the bodies take its shade and the point lights as
// every other shape does.

#include <string>
#include <unordered_map>
#include <vector>

#include "frontend/DrawLists.h"
#include "frontend/GLApi.h"
#include "frontend/GlProgram.h"
#include "frontend/LitUniforms.h"

namespace zp {

class BodyRenderer {
public:
    struct Stats {
        int drawCalls = 0;
        int instances = 0;
        long vertices = 0;
        long triangles = 0;
    };

    BodyRenderer() = default;
    ~BodyRenderer();
    BodyRenderer(const BodyRenderer&) = delete;
    BodyRenderer& operator=(const BodyRenderer&) = delete;

    bool Init(std::string& error);
    // Draws with depth test and culling as the opaque pass left them, in
    // the view's fog. With the sun's shadow map on
    // (the map bound on kSunMapUnit) they are shaded by it and lit by the
    // point lights.
    Stats Draw(const DrawLists& lists);
    // The bodies that cast in the sun's map (the first DrawLists::sunBodies,
    // each as its coarser shadow mesh) into it (bound), before Draw of the
    // same lists: the bones go up once for both.
    Stats DrawDepth(const DrawLists& lists);

    // As in shaders/skinned.vert: texels an instance, instances a row.
    static constexpr int kTexels = 64;
    static constexpr int kPerRow = 32;
    static constexpr int kMostBones = (kTexels - 7) / 3;

private:
    struct Buffers {
        GLuint vao = 0, vertices = 0, indices = 0;
        GLsizei indexCount = 0;
        GLsizei vertexCount = 0;
    };
    Buffers& BuffersFor(const SkinnedMesh& mesh);

    // [0] plain, [1] in the sun's shade and the point lights.
    GlProgram programs_[2];
    GlProgram depthProgram_;  // the sun's depth pass
    GLint depthViewProj_ = -1, depthFirst_ = -1;
    bool uploaded_ = false;   // this frame's bodies are in the texture already
    void Upload(const DrawLists& lists);
    // One instanced call for each run of bodies of one mesh (the one drawn
    // or the one casting), of the first `count`.
    using MeshOf = const SkinnedMesh* SkinnedDraw::*;
    void DrawBodies(const DrawLists& lists, std::size_t count, GLint firstUniform, MeshOf meshOf, Stats& stats);

    struct Uniforms {
        LitUniforms lit;
        GLint bodies = -1, first = -1;
    };
    Uniforms u_[2];
    std::unordered_map<const SkinnedMesh*, Buffers> meshes_;
    GLuint texture_ = 0;
    int rows_ = 0;               // the texture's rows
    std::vector<float> staging_;  // the instances, laid out as the texture holds them
};

}  // namespace zp
