/*
 * Turns the frame's skinned bodies into instanced GL draws, in a depth pass for the sun's map and
 * a main pass. Init must succeed first, as it builds the programs and the texture both passes
 * read. Upload packs the bodies into staging_ and copies that into the texture, where a body's
 * index in the list fixes its place. DrawBodies then walks the runs, taking vertex buffers from
 * BuffersFor. uploaded_ tells Draw that DrawDepth has already sent the bodies.
 */
#include "frontend/BodyRenderer.h"

#include <algorithm>
#include <iterator>
#include <vector>

#include "frontend/ShaderPrograms.h"

namespace zp {

namespace {

// The texture unit of the bodies' instances (the canvases use 0 to 2, the
// shapes' instances 3, the surfaces 4 and 5, the sun's map kSunMapUnit).
constexpr GLint kBodyUnit = 6;

}  // namespace

BodyRenderer::~BodyRenderer() {
    glDeleteTextures(1, &texture_);
    for (auto& [mesh, b] : meshes_) {
        glDeleteVertexArrays(1, &b.vao);
        glDeleteBuffers(1, &b.vertices);
        glDeleteBuffers(1, &b.indices);
    }
}

// Stops at the first program that fails to build, before the texture is made, so after a false
// return the renderer is not fit to draw.
bool BodyRenderer::Init(std::string& error) {
    const char* names[2] = {"skinned mesh", "sunlit skinned mesh"};
    for (int set = 0; set < 2; ++set) {
        GlProgram& program = programs_[set];
        Uniforms& u = u_[set];
        if (!BuildProgram(names[set], program, error)) return false;
        u.lit.Find(program);
        u.bodies = program.Uniform("uBodies");
        u.first = program.Uniform("uFirst");
        glUniform1i(u.bodies, kBodyUnit);
    }
    if (!BuildProgram("skinned depth", depthProgram_, error)) return false;
    depthViewProj_ = depthProgram_.Uniform("uViewProj");
    depthFirst_ = depthProgram_.Uniform("uFirst");
    depthProgram_.Use();
    glUniform1i(depthProgram_.Uniform("uBodies"), kBodyUnit);
    glUseProgram(0);
    glGenTextures(1, &texture_);
    glBindTexture(GL_TEXTURE_2D, texture_);
    // Read with texelFetch only; float textures filter on neither target without an extension.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
    glBindTexture(GL_TEXTURE_2D, 0);
    return true;
}

// Cached by the mesh's address and copied once, so a mesh must stay alive and unchanged while it
// may be drawn. The returned reference survives later insertions, as unordered_map does not move
// its elements.
BodyRenderer::Buffers& BodyRenderer::BuffersFor(const SkinnedMesh& mesh) {
    auto found = meshes_.find(&mesh);
    if (found != meshes_.end()) return found->second;
    Buffers& b = meshes_[&mesh];
    constexpr int kFloats = 18;  // position, normal, colour, bones, weights
    std::vector<float> data;
    data.reserve(mesh.vertexCount() * kFloats);
    for (std::size_t i = 0; i < mesh.vertexCount(); ++i) {
        const Vector3 p = mesh.positions[i], n = mesh.normals[i];
        const Color c = mesh.colors[i];
        const auto& bones = mesh.bones[i];
        const auto& w = mesh.weights[i];
        data.insert(data.end(), {p.x, p.y, p.z, n.x, n.y, n.z, c.r, c.g, c.b, c.a, static_cast<float>(bones[0]),
                                 static_cast<float>(bones[1]), static_cast<float>(bones[2]),
                                 static_cast<float>(bones[3]), w[0], w[1], w[2], w[3]});
    }
    glGenVertexArrays(1, &b.vao);
    glBindVertexArray(b.vao);
    glGenBuffers(1, &b.vertices);
    glBindBuffer(GL_ARRAY_BUFFER, b.vertices);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.size() * sizeof(float)), data.data(), GL_STATIC_DRAW);
    const GLsizei stride = kFloats * sizeof(float);
    // Floats per attribute at locations 0 to 4, adding up to kFloats; the running offset gives 0,
    // 3, 6, 10 and 14.
    const int sizes[] = {3, 3, 4, 4, 4};
    std::size_t offset = 0;
    for (GLuint location = 0; location < 5; ++location) {
        glEnableVertexAttribArray(location);
        glVertexAttribPointer(location, sizes[location], GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<const void*>(offset * sizeof(float)));
        offset += static_cast<std::size_t>(sizes[location]);
    }
    glGenBuffers(1, &b.indices);
    // The vertex array object records this binding, so it has to be made while b.vao is bound.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, b.indices);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.indices.size() * sizeof(std::uint32_t)),
                 mesh.indices.data(), GL_STATIC_DRAW);
    b.indexCount = static_cast<GLsizei>(mesh.indices.size());
    b.vertexCount = static_cast<GLsizei>(mesh.vertexCount());
    return b;
}

// A body takes 64 texels, or 256 floats: 28 for its look, then up to 19 bones of 12, which fills
// it exactly. A row holds 32 bodies, so 33 need (33 + 31) / 32 = 2 rows.
void BodyRenderer::Upload(const DrawLists& lists) {
    const std::size_t count = lists.skinned.size();
    const int rows = static_cast<int>((count + kPerRow - 1) / kPerRow);
    // Zeros fill the unused bone places and the rest of the last row, because whole rows are sent
    // below.
    staging_.assign(static_cast<std::size_t>(rows) * kPerRow * kTexels * 4, 0.0f);
    for (std::size_t i = 0; i < count; ++i) {
        const SkinnedDraw& draw = lists.skinned[i];
        float* out = staging_.data() + i * kTexels * 4;
        std::copy(std::begin(draw.instance.model), std::end(draw.instance.model), out);
        std::copy(std::begin(draw.instance.color), std::end(draw.instance.color), out + 16);
        std::copy(std::begin(draw.instance.glow), std::end(draw.instance.glow), out + 20);
        std::copy(std::begin(draw.instance.params), std::end(draw.instance.params), out + 24);
        // Bones past kMostBones are dropped; more would run into the next body's texels.
        const std::size_t bones = std::min<std::size_t>(draw.boneCount, kMostBones);
        const float* rows = lists.boneRows.data() + static_cast<std::size_t>(draw.firstBone) * 12;
        std::copy(rows, rows + bones * 12, out + 28);
    }
    glActiveTexture(GL_TEXTURE0 + kBodyUnit);
    glBindTexture(GL_TEXTURE_2D, texture_);
    if (rows > rows_) {
        // Half as much again spares later reallocations: 2 rows give 4, 10 give 15. New storage
        // loses the old contents, but the copy below writes every row in use.
        rows_ = std::max(rows + rows / 2, 4);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA32F, kPerRow * kTexels, rows_, 0, GL_RGBA, GL_FLOAT, nullptr);
    }
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, kPerRow * kTexels, rows, GL_RGBA, GL_FLOAT, staging_.data());
    glActiveTexture(GL_TEXTURE0);
}

BodyRenderer::Stats BodyRenderer::Draw(const DrawLists& lists) {
    Stats stats;
    if (lists.skinned.empty()) return stats;
    const int set = lists.view.sunShadow ? 1 : 0;
    const Uniforms& u = u_[set];
    programs_[set].Use();
    u.lit.Set(lists.view, set == 1);
    glEnable(GL_CULL_FACE);
    if (!uploaded_) Upload(lists);
    // Cleared so that the next frame sends its own bodies; otherwise a frame without a depth pass
    // would draw stale ones.
    uploaded_ = false;
    DrawBodies(lists, lists.skinned.size(), u.first, &SkinnedDraw::mesh, stats);
    glBindVertexArray(0);
    return stats;
}

BodyRenderer::Stats BodyRenderer::DrawDepth(const DrawLists& lists) {
    Stats stats;
    if (lists.sunBodies == 0) return stats;
    depthProgram_.Use();
    glUniformMatrix4fv(depthViewProj_, 1, GL_FALSE, lists.view.lightViewProj.m.data());
    Upload(lists);
    uploaded_ = true;
    DrawBodies(lists, lists.sunBodies, depthFirst_, &SkinnedDraw::shadowMesh, stats);
    glBindVertexArray(0);
    return stats;
}

// Only neighbours share a call: meshes A, A, B, A give runs starting at 0, 2 and 3, so three
// calls. The mesh pointer chosen by meshOf must not be null in the first count bodies.
void BodyRenderer::DrawBodies(const DrawLists& lists, std::size_t count, GLint firstUniform, MeshOf meshOf,
                              Stats& stats) {
    for (std::size_t first = 0; first < count;) {
        const SkinnedMesh* mesh = lists.skinned[first].*meshOf;
        std::size_t end = first + 1;
        while (end < count && lists.skinned[end].*meshOf == mesh) ++end;
        const Buffers& b = BuffersFor(*mesh);
        glBindVertexArray(b.vao);
        // Instance numbering restarts at 0 in each call, so the shader needs the run's start to
        // find its bodies in the texture.
        glUniform1i(firstUniform, static_cast<GLint>(first));
        const auto instances = static_cast<GLsizei>(end - first);
        glDrawElementsInstanced(GL_TRIANGLES, b.indexCount, GL_UNSIGNED_INT, nullptr, instances);
        ++stats.drawCalls;
        stats.instances += instances;
        stats.vertices += static_cast<long>(b.vertexCount) * instances;
        stats.triangles += static_cast<long>(b.indexCount / 3) * instances;
        first = end;
    }
}

}  // namespace zp
