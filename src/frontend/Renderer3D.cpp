#include "frontend/Renderer3D.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>

#include "platform/animation/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "frontend/ShaderPrograms.h"
#include "platform/ui/Canvas.h"

namespace zp {
namespace {

// The sky and the haze far down the road.
constexpr Vector3 kHorizon{0.70f, 0.69f, 0.64f};
constexpr Vector3 kZenith{0.30f, 0.40f, 0.55f};
constexpr float kFogStart = 22.0f;
constexpr float kFogEnd = 120.0f;
constexpr float kFogMost = 0.72f;
// A model that moves further than this in one frame has teleported.
constexpr float kTeleportJump = 2.0f;
constexpr float kFlashSeconds = 0.35f;
constexpr float kShadowDarkness = 0.42f;
// Steps around round shapes, nearest first, and the on-screen radius in
// pixels from which each is used: a far zombie's limbs, a few pixels
// across, have six sides.
constexpr int kSegments[] = {24, 12, 8, 6};
constexpr float kLodPixels[] = {36.0f, 10.0f, 4.0f};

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

// Texels of an Instance (four floats each), and instances in a row of the
// instance textures (as in mesh.vert).
constexpr std::size_t kInstanceTexels = 7;
constexpr std::size_t kInstancesPerRow = 256;
constexpr GLsizei kRowTexels = static_cast<GLsizei>(kInstanceTexels * kInstancesPerRow);
// A draw call's copies of a mesh: at most this many, in 16-bit indices.
constexpr std::size_t kMostCopies = 512;
constexpr std::size_t kMostCopiedVertices = 32768;
// The texture unit of the instance buffers (the canvases use the first three).
constexpr GLint kInstanceUnit = 3;

}  // namespace

Renderer3D::~Renderer3D() {
    auto release = [](InstanceStream& stream) { glDeleteTextures(1, &stream.texture); };
    for (MeshBuffers& m : meshes_) {
        glDeleteVertexArrays(1, &m.vao);
        glDeleteBuffers(1, &m.vertices);
        glDeleteBuffers(1, &m.indices);
        release(m.opaque);
    }
    release(patternedStream_);
    release(transparentStream_);
    glDeleteVertexArrays(1, &particleVao_);
    glDeleteVertexArrays(1, &blobVao_);
    glDeleteVertexArrays(1, &skyVao_);
    glDeleteBuffers(1, &cornerVbo_);
    glDeleteBuffers(1, &particleVbo_);
    glDeleteBuffers(1, &blobVbo_);
}

void Renderer3D::UploadMesh(const Mesh& mesh, MeshBuffers& buffers) {
    const std::size_t count = mesh.vertexCount();
    buffers.copies = std::clamp<std::size_t>(kMostCopiedVertices / std::max<std::size_t>(count, 1), 1, kMostCopies);
    std::vector<float> vertices;
    vertices.reserve(buffers.copies * count * 7);
    std::vector<std::uint16_t> indices;
    indices.reserve(buffers.copies * mesh.indices.size());
    for (std::size_t copy = 0; copy < buffers.copies; ++copy) {
        for (std::size_t i = 0; i < count; ++i) {
            const Vector3 p = mesh.positions[i];
            const Vector3 n = mesh.normals[i];
            vertices.insert(vertices.end(), {p.x, p.y, p.z, n.x, n.y, n.z, static_cast<float>(copy)});
        }
        for (std::uint32_t index : mesh.indices) {
            indices.push_back(static_cast<std::uint16_t>(copy * count + index));
        }
    }
    buffers.indexCount = static_cast<GLsizei>(mesh.indices.size());
    buffers.vertexCount = static_cast<GLsizei>(count);

    glGenVertexArrays(1, &buffers.vao);
    glBindVertexArray(buffers.vao);
    glGenBuffers(1, &buffers.vertices);
    glBindBuffer(GL_ARRAY_BUFFER, buffers.vertices);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(float)), vertices.data(),
                 GL_STATIC_DRAW);
    const GLsizei stride = 7 * sizeof(float);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(3 * sizeof(float)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 1, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(6 * sizeof(float)));
    glGenBuffers(1, &buffers.indices);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffers.indices);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint16_t)),
                 indices.data(), GL_STATIC_DRAW);
}

bool Renderer3D::Init(std::string& error) {
    if (!BuildProgram("mesh", meshProgram_, error)) return false;
    const char* patterned[kPatterns] = {"facade mesh", "eyes mesh", "muzzle flash mesh"};
    for (int i = 0; i < kPatterns; ++i) {
        if (!BuildProgram(patterned[i], patternPrograms_[static_cast<std::size_t>(i)], error)) return false;
    }
    if (!BuildProgram("particle", particleProgram_, error) || !BuildProgram("shadow", blobProgram_, error) ||
        !BuildProgram("round shadow", roundBlobProgram_, error) || !BuildProgram("sky", skyProgram_, error)) {
        return false;
    }
    auto meshUniforms = [](const GlProgram& program) {
        MeshUniforms u;
        u.viewProj = program.Uniform("uViewProj");
        u.cameraPosition = program.Uniform("uCameraPosition");
        u.cameraForward = program.Uniform("uCameraForward");
        u.lightDirection = program.Uniform("uLightDirection");
        u.lightColor = program.Uniform("uLightColor");
        u.ambient = program.Uniform("uAmbient");
        u.fogColor = program.Uniform("uFogColor");
        u.fog = program.Uniform("uFog");
        u.instances = program.Uniform("uInstances");
        u.first = program.Uniform("uFirst");
        program.Use();
        glUniform1i(u.instances, kInstanceUnit);
        return u;
    };
    meshUniforms_ = meshUniforms(meshProgram_);
    for (int i = 0; i < kPatterns; ++i) patternUniforms_[i] = meshUniforms(patternPrograms_[i]);
    blobUniforms_.viewProj = blobProgram_.Uniform("uViewProj");
    blobUniforms_.roundViewProj = roundBlobProgram_.Uniform("uViewProj");
    particleUniforms_.viewProj = particleProgram_.Uniform("uViewProj");
    particleUniforms_.right = particleProgram_.Uniform("uRight");
    particleUniforms_.up = particleProgram_.Uniform("uUp");
    particleUniforms_.additive = particleProgram_.Uniform("uAdditive");
    skyUniforms_.right = skyProgram_.Uniform("uRight");
    skyUniforms_.up = skyProgram_.Uniform("uUp");
    skyUniforms_.forward = skyProgram_.Uniform("uForward");
    skyUniforms_.halfExtent = skyProgram_.Uniform("uHalfExtent");
    skyUniforms_.horizon = skyProgram_.Uniform("uHorizon");
    skyUniforms_.zenith = skyProgram_.Uniform("uZenith");
    glUseProgram(0);

    GLint rows = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &rows);
    mostStreamRows_ = static_cast<std::size_t>(std::max(rows, 1));
    streamInstances_ = mostStreamRows_ * kInstancesPerRow;
    auto makeStream = [](InstanceStream& stream) {
        glGenTextures(1, &stream.texture);
        glBindTexture(GL_TEXTURE_2D, stream.texture);
        // Read with texelFetch only; float textures filter on neither target without an extension.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
        stream.rows = 4;
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA32F, kRowTexels, static_cast<GLsizei>(stream.rows), 0, GL_RGBA,
                     GL_FLOAT, nullptr);
    };
    makeStream(patternedStream_);
    makeStream(transparentStream_);
    for (MeshKind kind : kAllMeshKinds) {
        for (int lod = 0; lod < kLods; ++lod) {
            MeshBuffers& buffers = meshes_[static_cast<std::size_t>(static_cast<int>(kind) * kLods + lod)];
            if (lod == 0) {
                UploadMesh(Mesh::Primitive(kind), buffers);
            } else if (IsRound(kind)) {
                UploadMesh(Mesh::Generate(kind, kSegments[lod]), buffers);
            } else {
                continue;
            }
            makeStream(buffers.opaque);
        }
    }

    const float corners[] = {-0.5f, -0.5f, 0.5f, -0.5f, 0.5f, 0.5f, -0.5f, -0.5f, 0.5f, 0.5f, -0.5f, 0.5f};
    glGenBuffers(1, &cornerVbo_);
    glBindBuffer(GL_ARRAY_BUFFER, cornerVbo_);
    glBufferData(GL_ARRAY_BUFFER, sizeof(corners), corners, GL_STATIC_DRAW);

    auto quadVao = [&](GLuint& vao, GLuint& vbo, int vec4PerInstance) {
        glGenVertexArrays(1, &vao);
        glBindVertexArray(vao);
        glBindBuffer(GL_ARRAY_BUFFER, cornerVbo_);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 2 * sizeof(float), nullptr);
        glGenBuffers(1, &vbo);
        glBindBuffer(GL_ARRAY_BUFFER, vbo);
        const GLsizei stride = static_cast<GLsizei>(vec4PerInstance * 4 * sizeof(float));
        for (int i = 0; i < vec4PerInstance; ++i) {
            const GLuint location = static_cast<GLuint>(1 + i);
            glEnableVertexAttribArray(location);
            glVertexAttribPointer(location, 4, GL_FLOAT, GL_FALSE, stride,
                                  reinterpret_cast<const void*>(static_cast<std::size_t>(i) * 4 * sizeof(float)));
            glVertexAttribDivisor(location, 1);
        }
    };
    quadVao(particleVao_, particleVbo_, 2);
    quadVao(blobVao_, blobVbo_, 3);
    glGenVertexArrays(1, &skyVao_);
    glBindVertexArray(0);
    glBindTexture(GL_TEXTURE_2D, 0);

    models_.reserve(512);
    for (auto& list : opaque_) list.reserve(1024);
    patterned_.reserve(1024);
    if (glGetError() != GL_NO_ERROR) {
        error = "OpenGL error while setting up the 3D renderer";
        return false;
    }
    return true;
}

void Renderer3D::CountDraw(const MeshBuffers& buffers, std::size_t instances) {
    ++stats_.drawCalls;
    stats_.instances += static_cast<int>(instances);
    stats_.vertices += static_cast<long>(buffers.vertexCount) * static_cast<long>(instances);
    stats_.triangles += static_cast<long>(buffers.indexCount / 3) * static_cast<long>(instances);
}

void Renderer3D::CountQuads(std::size_t quads) {
    ++stats_.drawCalls;
    stats_.instances += static_cast<int>(quads);
    stats_.vertices += 6 * static_cast<long>(quads);
    stats_.triangles += 2 * static_cast<long>(quads);
}

void Renderer3D::Upload(GLuint buffer, std::size_t& capacity, const void* data, std::size_t bytes) {
    ++stats_.uploads;
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    if (bytes > capacity) {
        capacity = std::max<std::size_t>(bytes + bytes / 2, 64 * 1024);
    }
    // Orphaning: the driver hands out fresh storage instead of waiting for last frame's draws.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(capacity), nullptr, GL_STREAM_DRAW);
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), data);
}

void Renderer3D::UploadInstances(InstanceStream& stream, const Instance* data, std::size_t count) {
    ++stats_.uploads;
    glActiveTexture(GL_TEXTURE0 + kInstanceUnit);
    glBindTexture(GL_TEXTURE_2D, stream.texture);
    boundStream_ = stream.texture;
    const std::size_t rows = (count + kInstancesPerRow - 1) / kInstancesPerRow;
    if (rows > stream.rows) {
        stream.rows = std::min(std::max<std::size_t>(rows + rows / 2, 4), mostStreamRows_);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA32F, kRowTexels, static_cast<GLsizei>(stream.rows), 0, GL_RGBA,
                     GL_FLOAT, nullptr);
    }
    // The whole rows, then what is left in a row of its own.
    const std::size_t whole = count / kInstancesPerRow;
    const std::size_t rest = count % kInstancesPerRow;
    if (whole > 0) {
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, kRowTexels, static_cast<GLsizei>(whole), GL_RGBA, GL_FLOAT, data);
    }
    if (rest > 0) {
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, static_cast<GLint>(whole), static_cast<GLsizei>(rest * kInstanceTexels),
                        1, GL_RGBA, GL_FLOAT, data + whole * kInstancesPerRow);
    }
    glActiveTexture(GL_TEXTURE0);
}

void Renderer3D::DrawInstances(MeshBuffers& buffers, InstanceStream& stream, const MeshUniforms& uniforms,
                               const Instance* list, std::size_t total, std::size_t first, std::size_t count) {
    glBindVertexArray(buffers.vao);
    ++stats_.binds;
    while (count > 0) {
        const bool held = stream.frame == frame_ && stream.list == list && first >= stream.first &&
                          first < stream.first + stream.count;
        if (!held) {
            // From here to the end of the list, as much as the texture takes.
            const std::size_t n = std::min(total - first, streamInstances_);
            UploadInstances(stream, list + first, n);
            stream.list = list;
            stream.first = first;
            stream.count = n;
            stream.frame = frame_;
        }
        if (boundStream_ != stream.texture) {
            glActiveTexture(GL_TEXTURE0 + kInstanceUnit);
            glBindTexture(GL_TEXTURE_2D, stream.texture);
            glActiveTexture(GL_TEXTURE0);
            boundStream_ = stream.texture;
        }
        const std::size_t n = std::min({count, stream.first + stream.count - first, buffers.copies});
        glUniform1i(uniforms.first, static_cast<GLint>(first - stream.first));
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(n) * buffers.indexCount, GL_UNSIGNED_SHORT, nullptr);
        CountDraw(buffers, n);
        first += n;
        count -= n;
    }
}

int Renderer3D::BatchOf(MeshKind kind, const Mat4& m) const {
    int lod = 0;
    if (IsRound(kind)) {
        const float radius = 0.5f * std::max(m.Column(0).Magnitude(), m.Column(2).Magnitude());
        const float depth = Vector3::Dot(m.Column(3) - cameraPosition_, cameraForward_);
        const float pixels = depth > 0.05f ? radius / depth * pixelsPerUnitAtDepthOne_ : 1e9f;
        lod = pixels >= kLodPixels[0] ? 0 : pixels >= kLodPixels[1] ? 1 : pixels >= kLodPixels[2] ? 2 : 3;
    }
    return static_cast<int>(kind) * kLods + lod;
}

void Renderer3D::Draw(const Scene& scene, float aspect, int pixelHeight, float seconds) {
    stats_ = Stats{};
    ++frame_;
    frameSeconds_ = seconds;
    glClearColor(kHorizon.x, kHorizon.y, kHorizon.z, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    const Camera* camera = Camera::Main();
    if (!camera || !camera->IsActiveAndEnabled()) return;
    const GameObject& cameraObject = *camera->gameObject();
    const Quaternion cameraRotation = cameraObject.rotation();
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
    }

    for (auto& list : opaque_) list.clear();
    patterned_.clear();
    transparent_.clear();
    sorted_.clear();
    additive_.clear();
    blended_.clear();
    blobs_.clear();
    roundBlobs_.clear();
    models_.clear();
    const auto collectStart = std::chrono::steady_clock::now();
    for (std::size_t i = 0; i < scene.rootCount(); ++i) {
        const GameObject* root = scene.GetRoot(i);
        if (root->destroyed() || !root->activeSelf() || root->GetComponent<Canvas>()) continue;
        Context context;
        context.world = {root->localPosition(), root->localRotation(), root->localScale()};
        Visit(*root, context);
    }
    // Forget models not seen for a while (their objects may be gone).
    if (frame_ % 600 == 0) {
        std::erase_if(tracks_, [this](const auto& entry) { return entry.second.frame < frame_ - 600; });
    }
    stats_.collectMs = static_cast<float>(
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - collectStart).count());

    const float fogColor[3] = {kHorizon.x, kHorizon.y, kHorizon.z};
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    // Our view space keeps z forward, so outward faces turn clockwise on screen.
    glFrontFace(GL_CW);

    boundStream_ = 0;
    for (int i = 0; i <= kPatterns; ++i) {
        const GlProgram* program = i < kPatterns ? &patternPrograms_[i] : &meshProgram_;
        const MeshUniforms* u = i < kPatterns ? &patternUniforms_[i] : &meshUniforms_;
        program->Use();
        ++stats_.binds;
        glUniformMatrix4fv(u->viewProj, 1, GL_FALSE, viewProj.m.data());
        glUniform3f(u->cameraPosition, cameraPosition_.x, cameraPosition_.y, cameraPosition_.z);
        glUniform3f(u->cameraForward, cameraForward_.x, cameraForward_.y, cameraForward_.z);
        glUniform3f(u->lightDirection, lightDirection_.x, lightDirection_.y, lightDirection_.z);
        glUniform3f(u->lightColor, lightColor.r * intensity, lightColor.g * intensity, lightColor.b * intensity);
        glUniform3f(u->ambient, ambient.r, ambient.g, ambient.b);
        glUniform3fv(u->fogColor, 1, fogColor);
        glUniform3f(u->fog, kFogStart, kFogEnd, kFogMost);
    }

    // Flat shapes are seen from both sides.
    auto cullFor = [](int batch) {
        const auto kind = static_cast<MeshKind>(batch / kLods);
        if (kind == MeshKind::Plane || kind == MeshKind::Quad) {
            glDisable(GL_CULL_FACE);
        } else {
            glEnable(GL_CULL_FACE);
        }
    };
    for (int batch = 0; batch < kBatches; ++batch) {
        const auto& list = opaque_[static_cast<std::size_t>(batch)];
        if (list.empty()) continue;
        MeshBuffers& buffers = meshes_[static_cast<std::size_t>(batch)];
        cullFor(batch);
        DrawInstances(buffers, buffers.opaque, meshUniforms_, list.data(), list.size(), 0, list.size());
    }

    if (!patterned_.empty()) {
        // In runs of one pattern and mesh, like the transparent ones, from one buffer.
        std::sort(patterned_.begin(), patterned_.end(), [](const Patterned& a, const Patterned& b) {
            return a.pattern != b.pattern ? a.pattern < b.pattern : a.batch < b.batch;
        });
        sortedInstances_.clear();
        for (const Patterned& p : patterned_) sortedInstances_.push_back(p.instance);
        std::size_t start = 0;
        while (start < patterned_.size()) {
            const int pattern = patterned_[start].pattern;
            const int batch = patterned_[start].batch;
            std::size_t end = start + 1;
            while (end < patterned_.size() && patterned_[end].pattern == pattern && patterned_[end].batch == batch) {
                ++end;
            }
            if (start == 0 || patterned_[start - 1].pattern != pattern) {
                patternPrograms_[static_cast<std::size_t>(pattern - 1)].Use();
                ++stats_.binds;
            }
            cullFor(batch);
            DrawInstances(meshes_[static_cast<std::size_t>(batch)], patternedStream_,
                          patternUniforms_[static_cast<std::size_t>(pattern - 1)], sortedInstances_.data(),
                          sortedInstances_.size(), start, end - start);
            start = end;
        }
    }

    glDisable(GL_CULL_FACE);
    // The sky after the opaque shapes, only where they left the far plane
    // showing: a software rasteriser pays for every fragment it shades.
    DrawSky(aspect);
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);

    // Round shadows (the models') and the squarer ones, each by its own program.
    for (const auto* list : {&roundBlobs_, &blobs_}) {
        if (list->empty()) continue;
        const bool round = list == &roundBlobs_;
        (round ? roundBlobProgram_ : blobProgram_).Use();
        glUniformMatrix4fv(round ? blobUniforms_.roundViewProj : blobUniforms_.viewProj, 1, GL_FALSE,
                           viewProj.m.data());
        Upload(blobVbo_, blobCapacity_, list->data(), list->size() * sizeof(Blob));
        glBindVertexArray(blobVao_);
        glDrawArraysInstanced(GL_TRIANGLES, 0, 6, static_cast<GLsizei>(list->size()));
        CountQuads(list->size());
        stats_.binds += 2;
        stats_.shadows += static_cast<int>(list->size());
    }

    if (!transparent_.empty()) {
        // Back to front, then in runs of one mesh.
        std::sort(sorted_.begin(), sorted_.end(), [](const Sorted& a, const Sorted& b) { return a.depth > b.depth; });
        sortedInstances_.clear();
        for (const Sorted& s : sorted_) sortedInstances_.push_back(transparent_[s.index]);
        meshProgram_.Use();
        ++stats_.binds;
        std::size_t start = 0;
        while (start < sorted_.size()) {
            std::size_t end = start + 1;
            while (end < sorted_.size() && sorted_[end].batch == sorted_[start].batch) ++end;
            DrawInstances(meshes_[static_cast<std::size_t>(sorted_[start].batch)], transparentStream_, meshUniforms_,
                          sortedInstances_.data(), sortedInstances_.size(), start, end - start);
            start = end;
        }
    }

    if (!blended_.empty() || !additive_.empty()) {
        particleProgram_.Use();
        glUniformMatrix4fv(particleUniforms_.viewProj, 1, GL_FALSE, viewProj.m.data());
        glUniform3f(particleUniforms_.right, cameraRight_.x, cameraRight_.y, cameraRight_.z);
        glUniform3f(particleUniforms_.up, cameraUp_.x, cameraUp_.y, cameraUp_.z);
        glBindVertexArray(particleVao_);
        stats_.binds += 2;
        for (int pass = 0; pass < 2; ++pass) {
            const auto& list = pass == 0 ? blended_ : additive_;
            if (list.empty()) continue;
            if (pass == 0) {
                glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
            } else {
                glBlendFunc(GL_ONE, GL_ONE);
            }
            glUniform1f(particleUniforms_.additive, pass == 1 ? 1.0f : 0.0f);
            Upload(particleVbo_, particleCapacity_, list.data(), list.size() * sizeof(Billboard));
            glDrawArraysInstanced(GL_TRIANGLES, 0, 6, static_cast<GLsizei>(list.size()));
            CountQuads(list.size());
            stats_.particles += static_cast<int>(list.size());
        }
    }

    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glDisable(GL_DEPTH_TEST);
    glBindVertexArray(0);
    stats_.models = static_cast<int>(models_.size());
}

bool Renderer3D::SphereInView(Vector3 centre, float radius) const {
    for (const auto& plane : frustum_) {
        if (plane[0] * centre.x + plane[1] * centre.y + plane[2] * centre.z + plane[3] < -radius) return false;
    }
    return true;
}

void Renderer3D::DrawSky(float aspect) {
    const Camera* camera = Camera::Main();
    const float fov = camera ? camera->fieldOfView : 60.0f;
    const float halfY = std::tan(std::clamp(fov, 1.0f, 179.0f) * kDeg2Rad * 0.5f);
    // At the far plane (depth 1, as cleared): drawn where nothing else is.
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    glDisable(GL_BLEND);
    skyProgram_.Use();
    glUniform3f(skyUniforms_.right, cameraRight_.x, cameraRight_.y, cameraRight_.z);
    glUniform3f(skyUniforms_.up, cameraUp_.x, cameraUp_.y, cameraUp_.z);
    glUniform3f(skyUniforms_.forward, cameraForward_.x, cameraForward_.y, cameraForward_.z);
    glUniform2f(skyUniforms_.halfExtent, halfY * aspect, halfY);
    glUniform3f(skyUniforms_.horizon, kHorizon.x, kHorizon.y, kHorizon.z);
    glUniform3f(skyUniforms_.zenith, kZenith.x, kZenith.y, kZenith.z);
    glBindVertexArray(skyVao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    ++stats_.drawCalls;
    stats_.binds += 2;
    stats_.vertices += 3;
    stats_.triangles += 1;
}

namespace {

// What the walk looks for on an object, in one pass over its components
// (their exact types: each is one of the render classes or none of them).
struct Parts {
    const Animator* animator = nullptr;
    const MeshRenderer* renderer = nullptr;
    bool skinned = false;
    const ParticleSystem* particles = nullptr;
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

void Renderer3D::Visit(const GameObject& object, Context context) {
    if (object.destroyed() || !object.activeSelf()) return;

    const Parts parts = PartsOf(object);
    if (parts.animator) context.animator = parts.animator;

    Mat4 limbPose;
    if (context.childOfModel && context.model >= 0) {
        // A part of a model: its limb turns about its joint.
        ModelFrame& model = models_[static_cast<std::size_t>(context.model)];
        ModelPose::Limb limb = ModelPose::LimbOf(object.name);
        const Vector3 local = object.localPosition();
        const MeshRenderer* shape = parts.renderer;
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
        limbPose = model.world.Affine(model.pose.Part(limb, joint)).Affine(model.inverse);
        context.pose = &limbPose;
        context.childOfModel = false;
    }

    int startedModel = -1;
    if (const MeshRenderer* renderer = parts.renderer) {
        const Material* own = renderer->material ? renderer->material.get()
                                                 : (renderer->inheritOverride ? context.inherited : nullptr);
        if (parts.skinned) {
            // A model wholly outside the view costs nothing more.
            if (!StartModel(object, context)) {
                ++stats_.culledModels;
                return;
            }
            startedModel = static_cast<int>(models_.size()) - 1;
            context.model = startedModel;
            context.pose = &models_.back().body;
        }
        if (renderer->IsVisible()) EmitRenderer(*renderer, own, context);
        context.inherited = own;
    }
    if (const ParticleSystem* particles = parts.particles) {
        if (particles->IsActiveAndEnabled()) EmitParticles(*particles);
    }

    Context childContext = context;
    childContext.childOfModel = startedModel >= 0;
    const World& world = context.world;
    for (std::size_t i = 0; i < object.childCount(); ++i) {
        const GameObject& child = *object.GetChild(i);
        if (child.destroyed() || !child.activeSelf()) continue;
        // The composition GameObject uses for world values.
        childContext.world = {world.position + Rotate(world.rotation, Vector3::Scale(world.scale, child.localPosition())),
                              world.rotation * child.localRotation(), Vector3::Scale(world.scale, child.localScale())};
        Visit(child, childContext);
        // The pose pointer may point into models_, which can grow while walking.
        if (startedModel >= 0) childContext.pose = &models_[static_cast<std::size_t>(startedModel)].body;
    }
    if (startedModel >= 0) FinishModel(startedModel);
}

bool Renderer3D::StartModel(const GameObject& object, const Context& context) {
    const Vector3 position = context.world.position;
    const Quaternion rotation = context.world.rotation;
    const Vector3 scale = context.world.scale;

    // How far its parts reach, found once per model and kept with its track.
    Track& track = tracks_[&object];
    if (track.reach < 0) {
        float reach = 0.0f;
        for (std::size_t i = 0; i < object.childCount(); ++i) {
            const GameObject* child = object.GetChild(i);
            const MeshRenderer* shape = child->GetComponent<MeshRenderer>();
            const Vector3 size = shape ? Vector3::Scale(shape->shapeScale, child->localScale()) : Vector3::Zero();
            const Vector3 offset = shape ? Vector3::Scale(shape->shapeOffset, child->localScale()) : Vector3::Zero();
            reach = std::max(reach, (child->localPosition() + offset).Magnitude() + size.Magnitude());
        }
        track.reach = reach;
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
    for (std::size_t i = 0; i < object.childCount(); ++i) {
        const GameObject* child = object.GetChild(i);
        if (child->name != "Head") continue;
        const MeshRenderer* shape = child->GetComponent<MeshRenderer>();
        const Vector3 local = child->localPosition();
        const float half = shape ? HalfHeight(shape->mesh) * shape->shapeScale.y * child->localScale().y : 0.0f;
        model.hasHead = true;
        model.headMiddle = local.y;
        model.headJoint = {local.x, local.y - half, local.z};
        break;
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

void Renderer3D::FinishModel(int index) {
    const ModelFrame& model = models_[static_cast<std::size_t>(index)];
    if (!model.castsShadow || !shadowsOn_) return;
    const float r = std::clamp(model.reach, 0.2f, 3.0f);
    EmitBlob({model.centre.x, 0.0f, model.centre.z}, {r, 0.0f, 0.0f}, {0.0f, 0.0f, r},
             std::max(0.0f, model.centre.y) + (model.top - model.centre.y) * 0.5f, 2.0f);
}

void Renderer3D::FaceCamera(Mat4& m) const {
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

bool Renderer3D::MakeStreak(MeshKind kind, Mat4& m) const {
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

void Renderer3D::EmitRenderer(const MeshRenderer& renderer, const Material* override, const Context& context) {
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
    // Most shapes are "Standard": one letter tells them from the patterned looks.
    if (shared && !shared->shader.empty() && shared->shader[0] != 'S') {
        glows = shared->shader == "Glow";
        if (shared->shader == "Facade") {
            pattern = 1;
            style = shared->GetFloat("_Style");
        } else if (shared->shader == "MuzzleFlash") {
            pattern = 3;
            style = shared->GetFloat("_Style");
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

    Instance instance;
    std::memcpy(instance.model, matrix.m.data(), sizeof(instance.model));
    SetColor(instance.color, colour);
    SetColor(instance.glow, glow);
    instance.params[0] = lit ? 1.0f : 0.0f;
    instance.params[1] = flash;
    instance.params[2] = pattern;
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
                additive_.push_back(
                    Billboard{{at.x, at.y, at.z, 3.5f * height}, {colour.r, colour.g, colour.b, 0.55f}});
            }
        }
    }
    if (transparent) {
        const Vector3 centre = matrix.Column(3);
        sorted_.resize(transparent_.size() + 1);
        sorted_.back() = Sorted{Vector3::Distance(centre, cameraPosition_), BatchOf(mesh, matrix),
                                static_cast<std::uint32_t>(transparent_.size())};
        transparent_.push_back(instance);
    } else {
        const int batch = BatchOf(mesh, matrix);
        if (pattern > 0) {
            patterned_.push_back(Patterned{batch, static_cast<int>(pattern), instance});
        } else {
            opaque_[static_cast<std::size_t>(batch)].push_back(instance);
        }
    }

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

void Renderer3D::EmitBlob(Vector3 centre, Vector3 u, Vector3 v, float height, float squareness) {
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
    (squareness == 2.0f ? roundBlobs_ : blobs_).push_back(blob);
}

void Renderer3D::EmitParticles(const ParticleSystem& system) {
    const Material* material = system.material.get();
    const Color tint = material ? material->color() : Color::White();
    auto& list = material && material->IsTransparent() ? blended_ : additive_;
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
