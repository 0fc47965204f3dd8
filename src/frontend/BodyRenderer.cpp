#include "frontend/BodyRenderer.h"

#include <algorithm>
#include <vector>

#include "frontend/ShaderPrograms.h"

namespace zp {

BodyRenderer::~BodyRenderer() {
    for (auto& [mesh, b] : meshes_) {
        glDeleteVertexArrays(1, &b.vao);
        glDeleteBuffers(1, &b.vertices);
        glDeleteBuffers(1, &b.indices);
    }
}

bool BodyRenderer::Init(std::string& error) {
    if (!BuildProgram("skinned mesh", program_, error)) return false;
    u_.viewProj = program_.Uniform("uViewProj");
    u_.model = program_.Uniform("uModel");
    u_.bones = program_.Uniform("uBones");
    u_.color = program_.Uniform("uColor");
    u_.glow = program_.Uniform("uGlow");
    u_.params = program_.Uniform("uParams");
    u_.cameraPosition = program_.Uniform("uCameraPosition");
    u_.cameraForward = program_.Uniform("uCameraForward");
    u_.lightDirection = program_.Uniform("uLightDirection");
    u_.lightColor = program_.Uniform("uLightColor");
    u_.ambient = program_.Uniform("uAmbient");
    u_.fogColor = program_.Uniform("uFogColor");
    u_.fog = program_.Uniform("uFog");
    if (u_.bones < 0) u_.bones = program_.Uniform("uBones[0]");
    return true;
}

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
    const int sizes[] = {3, 3, 4, 4, 4};
    std::size_t offset = 0;
    for (GLuint location = 0; location < 5; ++location) {
        glEnableVertexAttribArray(location);
        glVertexAttribPointer(location, sizes[location], GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<const void*>(offset * sizeof(float)));
        offset += static_cast<std::size_t>(sizes[location]);
    }
    glGenBuffers(1, &b.indices);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, b.indices);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.indices.size() * sizeof(std::uint32_t)),
                 mesh.indices.data(), GL_STATIC_DRAW);
    b.indexCount = static_cast<GLsizei>(mesh.indices.size());
    b.vertexCount = static_cast<GLsizei>(mesh.vertexCount());
    return b;
}

BodyRenderer::Stats BodyRenderer::Draw(const DrawLists& lists, const float fogColor[3], const float fog[3]) {
    Stats stats;
    if (lists.skinned.empty()) return stats;
    const DrawView& view = lists.view;
    program_.Use();
    glUniformMatrix4fv(u_.viewProj, 1, GL_FALSE, view.viewProj.m.data());
    glUniform3f(u_.cameraPosition, view.cameraPosition.x, view.cameraPosition.y, view.cameraPosition.z);
    glUniform3f(u_.cameraForward, view.forward.x, view.forward.y, view.forward.z);
    glUniform3f(u_.lightDirection, view.lightDirection.x, view.lightDirection.y, view.lightDirection.z);
    glUniform3f(u_.lightColor, view.lightColor.x, view.lightColor.y, view.lightColor.z);
    glUniform3f(u_.ambient, view.ambient.x, view.ambient.y, view.ambient.z);
    glUniform3fv(u_.fogColor, 1, fogColor);
    glUniform3fv(u_.fog, 1, fog);
    glEnable(GL_CULL_FACE);
    const SkinnedMesh* bound = nullptr;
    for (const SkinnedDraw& draw : lists.skinned) {
        Buffers& b = BuffersFor(*draw.mesh);
        if (draw.mesh != bound) {
            glBindVertexArray(b.vao);
            bound = draw.mesh;
        }
        glUniformMatrix4fv(u_.model, 1, GL_FALSE, draw.instance.model);
        glUniform4fv(u_.color, 1, draw.instance.color);
        glUniform4fv(u_.glow, 1, draw.instance.glow);
        glUniform4fv(u_.params, 1, draw.instance.params);
        const auto bones = static_cast<GLsizei>(std::min<std::uint32_t>(draw.boneCount, kMostBones));
        glUniform4fv(u_.bones, bones * 3, lists.boneRows.data() + draw.firstBone * 12);
        glDrawElements(GL_TRIANGLES, b.indexCount, GL_UNSIGNED_INT, nullptr);
        ++stats.drawCalls;
        stats.vertices += b.vertexCount;
        stats.triangles += b.indexCount / 3;
    }
    glBindVertexArray(0);
    return stats;
}

}  // namespace zp
