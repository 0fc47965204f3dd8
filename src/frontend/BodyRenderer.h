#pragma once

// Draws the frame's skinned bodies (DrawLists::skinned) with the skinned
// mesh program: each body's mesh uploaded once, the first time it is drawn,
// and each body one draw call with its bones in a uniform array (no texture
// buffers, so the same on OpenGL 3.3 and OpenGL ES 3.0).

#include <string>
#include <unordered_map>

#include "frontend/DrawLists.h"
#include "frontend/GLApi.h"
#include "frontend/GlProgram.h"

namespace zp {

class BodyRenderer {
public:
    struct Stats {
        int drawCalls = 0;
        long vertices = 0;
        long triangles = 0;
    };

    BodyRenderer() = default;
    ~BodyRenderer();
    BodyRenderer(const BodyRenderer&) = delete;
    BodyRenderer& operator=(const BodyRenderer&) = delete;

    bool Init(std::string& error);
    // Draws with depth test and culling as the opaque pass left them; fog
    // `fog` (start, end, most) in `fogColor`.
    Stats Draw(const DrawLists& lists, const float fogColor[3], const float fog[3]);

    static constexpr int kMostBones = 24;  // as in shaders/skinned.vert

private:
    struct Buffers {
        GLuint vao = 0, vertices = 0, indices = 0;
        GLsizei indexCount = 0;
        GLsizei vertexCount = 0;
    };
    Buffers& BuffersFor(const SkinnedMesh& mesh);

    GlProgram program_;
    struct {
        GLint viewProj = -1, model = -1, bones = -1, color = -1, glow = -1, params = -1, cameraPosition = -1,
              cameraForward = -1, lightDirection = -1, lightColor = -1, ambient = -1, fogColor = -1, fog = -1;
    } u_;
    std::unordered_map<const SkinnedMesh*, Buffers> meshes_;
};

}  // namespace zp
