/*
 * Turns a frame's draw lists into OpenGL calls. Init builds the programs, meshes, textures and
 * buffers; after that Submit runs the passes in a fixed order: the sun's depth map when it is due,
 * opaque shapes, patterned shapes, bodies, sky, blob shadows, transparent shapes and particles.
 * Shapes are drawn without instanced calls: their instances go into a float texture, and a mesh
 * holds numbered copies of itself that look up one instance apiece. The passes share sun_, which
 * picks the plain or sunlit programs, frame_, which dates the streams' contents, and boundStream_,
 * which remembers the texture on the instance unit.
 */
#include "frontend/Renderer3D.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <string>

#include "frontend/ShaderPrograms.h"

namespace zp {
namespace {

// Steps around round shapes in each tessellation, finest first (the
// collector picks one by the shape's size on screen).
constexpr int kSegments[kMeshLods] = {24, 12, 8, 6};

// Init builds the coarser tessellations for these kinds alone; the others have buffers at level 0
// and nowhere else.
bool IsRound(MeshKind kind) {
    return kind == MeshKind::Sphere || kind == MeshKind::Capsule || kind == MeshKind::Cylinder;
}

// Texels of a DrawInstance (four floats each), and instances in a row of the
// instance textures (as in mesh.vert).
constexpr std::size_t kInstanceTexels = 7;
constexpr std::size_t kInstancesPerRow = 256;
// 7 × 256 = 1792 texels, within the 2048 that OpenGL ES 3.0 guarantees for a texture's width.
constexpr GLsizei kRowTexels = static_cast<GLsizei>(kInstanceTexels * kInstancesPerRow);
// A draw call's copies of a mesh: at most this many, in 16-bit indices.
constexpr std::size_t kMostCopies = 512;
constexpr std::size_t kMostCopiedVertices = 32768;
// The texture unit of the instance buffers (the canvases use the first three),
// and the two of a surface and its lit variant.
constexpr GLint kInstanceUnit = 3;
constexpr GLint kSurfaceUnit = 4;
// The sun's shadow map is on kSunMapUnit (the bodies' instances are on 6).

}  // namespace

// The OpenGL context must still be current here. glDelete calls ignore the name 0, so objects that
// were never made need no test while their names stay 0.
Renderer3D::~Renderer3D() {
    auto release = [](InstanceStream& stream) { glDeleteTextures(1, &stream.texture); };
    for (MeshBuffers& m : meshes_) {
        glDeleteVertexArrays(1, &m.vao);
        glDeleteBuffers(1, &m.vertices);
        glDeleteBuffers(1, &m.indices);
        release(m.opaque);
        release(m.casters);
    }
    glDeleteFramebuffers(1, &sunFbo_);
    glDeleteTextures(1, &sunMap_);
    release(patternedStream_);
    if (!surfaces_.empty()) glDeleteTextures(static_cast<GLsizei>(surfaces_.size()), surfaces_.data());
    glDeleteTextures(1, &white_);
    release(transparentStream_);
    glDeleteVertexArrays(1, &particleVao_);
    glDeleteVertexArrays(1, &blobVao_);
    glDeleteVertexArrays(1, &skyVao_);
    glDeleteBuffers(1, &cornerVbo_);
    glDeleteBuffers(1, &particleVbo_);
    glDeleteBuffers(1, &blobVbo_);
}

// Writes the mesh several times over into one vertex buffer, seven floats a vertex: position,
// normal and the number of the copy. That number, counted from uFirst, is how vertices of one draw
// call reach different instances.
void Renderer3D::UploadMesh(const Mesh& mesh, MeshBuffers& buffers) {
    const std::size_t count = mesh.vertexCount();
    // A mesh of 500 vertices gets 32768 / 500 = 65 copies; one of 24 could have 1365 and is held
    // to 512. The lower bound of 1 keeps a very large mesh drawable, and DrawInstances moving
    // forward.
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
            // Index 5 in copy 2 of a 24-vertex mesh becomes 2 × 24 + 5 = 53. With more than one
            // copy the total stays within 32768 vertices, so the 16-bit cast loses nothing.
            indices.push_back(static_cast<std::uint16_t>(copy * count + index));
        }
    }
    // Both counts are of a single copy; DrawInstances multiplies the indices by the copies it
    // wants.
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
    // The vertex array object records this binding, so it must be bound already; drawing later
    // needs the vertex array alone.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffers.indices);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint16_t)),
                 indices.data(), GL_STATIC_DRAW);
}

// Stops at the first failure with `error` filled in. Programs come first because the uniform
// lookups need them, and the meshes come after the texture size limit that bounds their streams.
bool Renderer3D::Init(std::string& error) {
    const auto* driver = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    // On Mesa's software rasteriser DrawSunDepth ends by waiting for the map to be finished. The
    // driver name may be null, hence the test.
    waitForSunMap_ = driver && std::strstr(driver, "llvmpipe");
    // In the order of Pattern: Facade, Eyes, MuzzleFlash, Surface.
    const char* patterned[2][kPatterns] = {
        {"facade mesh", "eyes mesh", "muzzle flash mesh", "surface mesh"},
        {"sunlit facade mesh", "sunlit eyes mesh", "sunlit muzzle flash mesh", "sunlit surface mesh"}};
    // Set 0 is used without the sun's shadow map and set 1 with it, so sun_ serves directly as the
    // index.
    for (int set = 0; set < 2; ++set) {
        if (!BuildProgram(set == 0 ? "mesh" : "sunlit mesh", meshPrograms_[set], error)) return false;
        for (int i = 0; i < kPatterns; ++i) {
            if (!BuildProgram(patterned[set][i], patternPrograms_[set][static_cast<std::size_t>(i)], error)) return false;
        }
    }
    if (!BuildProgram("depth", depthProgram_, error)) return false;
    if (!bodies_.Init(error)) return false;
    if (!BuildProgram("particle", particleProgram_, error) || !BuildProgram("shadow", blobProgram_, error) ||
        !BuildProgram("round shadow", roundBlobProgram_, error) || !BuildProgram("sky", skyProgram_, error)) {
        return false;
    }
    auto meshUniforms = [](const GlProgram& program) {
        MeshUniforms u;
        u.lit.Find(program);
        u.instances = program.Uniform("uInstances");
        u.first = program.Uniform("uFirst");
        // Goes to the right program because Find leaves it in use. The sampler's unit is kept by
        // the program, so setting it once is enough.
        glUniform1i(u.instances, kInstanceUnit);
        return u;
    };
    depthUniforms_ = meshUniforms(depthProgram_);
    // The member itself is the loop counter and ends at -1, which is no valid index; it is put
    // back to 0 below.
    for (sun_ = 1; sun_ >= 0; --sun_) {
        meshUniforms_[sun_] = meshUniforms(meshPrograms_[sun_]);
        for (int i = 0; i < kPatterns; ++i) patternUniforms_[sun_][i] = meshUniforms(patternPrograms_[sun_][i]);
        // Pattern value 0 means no pattern and has no program in this array, so a pattern's place
        // is its value less one.
        const GlProgram& surface = patternPrograms_[sun_][static_cast<std::size_t>(Pattern::Surface) - 1];
        surface.Use();
        glUniform1i(surface.Uniform("uSurface"), kSurfaceUnit);
        glUniform1i(surface.Uniform("uSurfaceLit"), kSurfaceUnit + 1);
    }
    sun_ = 0;
    if (!InitSunMap(error)) return false;
    {
        // One white texel that BindSurface falls back on for an index outside the surfaces.
        // Nearest filtering makes it complete without mipmaps.
        const std::uint8_t white[4] = {255, 255, 255, 255};
        glGenTextures(1, &white_);
        glBindTexture(GL_TEXTURE_2D, white_);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    }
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
    // A limit of 16384 rows gives 16384 × 256 = 4194304 instances in one upload; DrawInstances
    // splits longer lists.
    streamInstances_ = mostStreamRows_ * kInstancesPerRow;
    auto makeStream = [](InstanceStream& stream) {
        glGenTextures(1, &stream.texture);
        glBindTexture(GL_TEXTURE_2D, stream.texture);
        // Read with texelFetch only; float textures filter on neither target without an extension.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
        // Room for 4 × 256 = 1024 instances to begin with; UploadInstances enlarges it when a list
        // needs more.
        stream.rows = 4;
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA32F, kRowTexels, static_cast<GLsizei>(stream.rows), 0, GL_RGBA,
                     GL_FLOAT, nullptr);
    };
    makeStream(patternedStream_);
    makeStream(transparentStream_);
    for (MeshKind kind : kAllMeshKinds) {
        for (int lod = 0; lod < kMeshLods; ++lod) {
            // A handle joins kind and tessellation. Those skipped below keep no buffers, so no
            // list may hold instances under them.
            MeshBuffers& buffers = meshes_[static_cast<std::size_t>(MeshHandle(kind, lod))];
            if (lod == 0) {
                UploadMesh(Mesh::Primitive(kind), buffers);
            } else if (IsRound(kind)) {
                UploadMesh(Mesh::Generate(kind, kSegments[lod]), buffers);
            } else {
                continue;
            }
            makeStream(buffers.opaque);
            makeStream(buffers.casters);
        }
    }

    // Two triangles forming a square of side 1 about the origin, as six corners because the quads
    // are drawn without indices.
    const float corners[] = {-0.5f, -0.5f, 0.5f, -0.5f, 0.5f, 0.5f, -0.5f, -0.5f, 0.5f, 0.5f, -0.5f, 0.5f};
    glGenBuffers(1, &cornerVbo_);
    glBindBuffer(GL_ARRAY_BUFFER, cornerVbo_);
    glBufferData(GL_ARRAY_BUFFER, sizeof(corners), corners, GL_STATIC_DRAW);

    // Location 0 steps through the shared corners per vertex, while the locations from 1 on step
    // once per instance through the divisor. The stride must equal the size of the uploaded
    // struct: 2 × 16 = 32 bytes for a Billboard and 3 × 16 = 48 for a Blob. The attributes refer
    // to the buffer's name, so Upload may replace its storage without setting them again.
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
    // Has no attributes, but a core profile draws nothing without a bound vertex array, so the sky
    // gets an empty one.
    glGenVertexArrays(1, &skyVao_);
    glBindVertexArray(0);
    glBindTexture(GL_TEXTURE_2D, 0);

    for (auto& list : lists_.opaque) list.reserve(1024);
    // An OpenGL error stays recorded until it is read, so one check covers the calls above; an
    // error left over from before Init would fail it too.
    if (glGetError() != GL_NO_ERROR) {
        error = "OpenGL error while setting up the 3D renderer";
        return false;
    }
    return true;
}

// Replaces the whole set. A run's surface number is a position in this vector, so lists collected
// for another order would show the wrong pictures.
void Renderer3D::SetSurfaces(const std::vector<Texture>& surfaces) {
    if (!surfaces_.empty()) glDeleteTextures(static_cast<GLsizei>(surfaces_.size()), surfaces_.data());
    surfaces_.assign(surfaces.size(), 0);
    if (!surfaces_.empty()) glGenTextures(static_cast<GLsizei>(surfaces_.size()), surfaces_.data());
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    for (std::size_t i = 0; i < surfaces.size(); ++i) {
        glBindTexture(GL_TEXTURE_2D, surfaces_[i]);
        const auto& levels = surfaces[i].levels;
        for (std::size_t l = 0; l < levels.size(); ++l) {
            glTexImage2D(GL_TEXTURE_2D, static_cast<GLint>(l), GL_RGBA8, levels[l].width, levels[l].height, 0, GL_RGBA,
                         GL_UNSIGNED_BYTE, levels[l].rgba.data());
        }
        // Without this limit a chain that stops before 1×1 would count as incomplete and not be
        // sampled. Three levels give 2; an empty list is handled apart because size() - 1 would
        // wrap round.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, static_cast<GLint>(levels.empty() ? 0 : levels.size() - 1));
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    }
    glBindTexture(GL_TEXTURE_2D, 0);
}

// A surface's lit variant is the one right after it. Of four surfaces, 2 is paired with 3, while 3
// has no follower and is paired with itself.
void Renderer3D::BindSurface(int surface) {
    auto texture = [this](int i) {
        return i >= 0 && static_cast<std::size_t>(i) < surfaces_.size() ? surfaces_[static_cast<std::size_t>(i)] : white_;
    };
    const int lit = static_cast<std::size_t>(surface + 1) < surfaces_.size() ? surface + 1 : surface;
    glActiveTexture(GL_TEXTURE0 + kSurfaceUnit);
    glBindTexture(GL_TEXTURE_2D, texture(surface));
    glActiveTexture(GL_TEXTURE0 + kSurfaceUnit + 1);
    glBindTexture(GL_TEXTURE_2D, texture(lit));
    // Unit 0 is made active again, as code here that binds textures without choosing a unit counts
    // on it.
    glActiveTexture(GL_TEXTURE0);
    ++stats_.binds;
}

// Counts what the copies add up to: 10 instances of a mesh with 24 vertices and 36 indices are 240
// vertices and 120 triangles.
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

// Fills a per-instance buffer from its start, and leaves it bound to GL_ARRAY_BUFFER. The caller
// keeps `capacity` with the buffer between frames.
void Renderer3D::Upload(GLuint buffer, std::size_t& capacity, const void* data, std::size_t bytes) {
    ++stats_.uploads;
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    if (bytes > capacity) {
        // Half as much again saves growing at every small increase: 100000 bytes reserve 150000,
        // while 10000 reserve the least, 65536.
        capacity = std::max<std::size_t>(bytes + bytes / 2, 64 * 1024);
    }
    // Orphaning: the driver hands out fresh storage instead of waiting for last frame's draws.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(capacity), nullptr, GL_STREAM_DRAW);
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), data);
}

// Copies instances into the stream's texture from texel 0, row by row. A DrawInstance must be
// exactly 7 × 4 floats, because the array is handed over as raw texels. The caller limits `count`
// to streamInstances_, so the rows needed never pass the texture limit.
void Renderer3D::UploadInstances(InstanceStream& stream, const DrawInstance* data, std::size_t count) {
    ++stats_.uploads;
    glActiveTexture(GL_TEXTURE0 + kInstanceUnit);
    glBindTexture(GL_TEXTURE_2D, stream.texture);
    boundStream_ = stream.texture;
    // Rounded up: 600 instances need (600 + 255) / 256 = 3 rows.
    const std::size_t rows = (count + kInstancesPerRow - 1) / kInstancesPerRow;
    if (rows > stream.rows) {
        // New storage loses the old contents, which does no harm as the upload below starts again
        // at row 0. Needing 5 rows reserves 7.
        stream.rows = std::min(std::max<std::size_t>(rows + rows / 2, 4), mostStreamRows_);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA32F, kRowTexels, static_cast<GLsizei>(stream.rows), 0, GL_RGBA,
                     GL_FLOAT, nullptr);
    }
    // The whole rows, then what is left in a row of its own.
    const std::size_t whole = count / kInstancesPerRow;
    // Of 600 instances, two whole rows take 512 and the third gets 88 × 7 = 616 texels. Sending
    // three full rows would read past the end of the array.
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

// Draws instances first to first + count of a list of `total`, in as many calls as the mesh's
// copies require. The program that `uniforms` belongs to must be in use already, since glUniform
// writes to the current one.
void Renderer3D::DrawInstances(MeshBuffers& buffers, InstanceStream& stream, const MeshUniforms& uniforms,
                               const DrawInstance* list, std::size_t total, std::size_t first, std::size_t count) {
    glBindVertexArray(buffers.vao);
    ++stats_.binds;
    while (count > 0) {
        // Runs of one list share an upload: the first sends the list from its start to the end,
        // and later runs find theirs there. The frame number is compared as well because the same
        // vector, at the same address, holds new instances next frame.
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
        // A held stream may have been displaced on the unit by another one since its upload.
        if (boundStream_ != stream.texture) {
            glActiveTexture(GL_TEXTURE0 + kInstanceUnit);
            glBindTexture(GL_TEXTURE_2D, stream.texture);
            glActiveTexture(GL_TEXTURE0);
            boundStream_ = stream.texture;
        }
        // With 512 copies, 1300 instances go out as 512, 512 and 276. The middle term stops at the
        // end of what is uploaded, so the next turn uploads the rest.
        const std::size_t n = std::min({count, stream.first + stream.count - first, buffers.copies});
        // Relative to the texture, not the list: with a stream that starts at instance 100,
        // instance 130 is number 30.
        glUniform1i(uniforms.first, static_cast<GLint>(first - stream.first));
        // The copies' indices lie one after another, so the first n × indexCount of them draw
        // exactly copies 0 to n - 1.
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(n) * buffers.indexCount, GL_UNSIGNED_SHORT, nullptr);
        CountDraw(buffers, n);
        first += n;
        count -= n;
    }
}

// lists_ is a member so that its vectors can be filled again each frame; Submit also accepts lists
// gathered elsewhere.
void Renderer3D::Draw(const Scene& scene, float aspect, int pixelHeight, float seconds) {
    collector_.Collect(scene, aspect, pixelHeight, seconds, lists_);
    Submit(lists_);
}

void Renderer3D::Submit(const DrawLists& lists) {
    stats_ = Stats{};
    // Makes the contents of all the streams stale, so each list is uploaded anew when it is first
    // drawn.
    ++frame_;
    stats_.collectMs = lists.walkMs;
    // Must be settled before any pass, since it indexes the programs and their uniforms.
    sun_ = lists.view.hasCamera && lists.view.sunShadow ? 1 : 0;
    if (!sun_) {
        // Without the sun the map is not kept up, so what is remembered of it is dropped.
        // Otherwise Due judges by the light's matrix, and when it says no the map of an earlier
        // frame is used again.
        sunRefresh_.Forget();
    } else if (sunRefresh_.Due(lists.view.lightViewProj)) {
        DrawSunDepth(lists);
        stats_.sunMapDrawn = true;
    }
    const Vector3 horizon = lists.view.horizon;
    // Done even without a camera, so such a frame shows the plain horizon colour and not the last
    // picture.
    glClearColor(horizon.x, horizon.y, horizon.z, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    if (!lists.view.hasCamera) return;

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    // Our view space keeps z forward, so outward faces turn clockwise on screen.
    glFrontFace(GL_CW);
    // Zero matches no stream, so the first draw binds its texture whatever other code has left on
    // the unit.
    boundStream_ = 0;
    SetMeshUniforms(lists.view);
    DrawOpaque(lists);
    DrawRuns(lists.patterned, lists.patternedRuns, patternedStream_);
    const BodyRenderer::Stats bodies = bodies_.Draw(lists);
    stats_.drawCalls += bodies.drawCalls;
    stats_.instances += bodies.instances;
    stats_.vertices += bodies.vertices;
    stats_.triangles += bodies.triangles;

    // Stays off for the passes that follow, except where DrawRuns sets it for a patterned shape.
    glDisable(GL_CULL_FACE);
    // The sky after the opaque shapes, only where they left the far plane
    // showing: a software rasteriser pays for every fragment it shades.
    DrawSky(lists.view);
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_BLEND);
    // Alpha has factors of its own so that an opaque target stays opaque: 0.5 drawn over 1 gives
    // 0.5 + 1 × 0.5 = 1, where the colour factors would give 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // Blended things are still hidden by opaque ones but do not hide each other, so the order of
    // the lists decides what lies on top.
    glDepthMask(GL_FALSE);
    DrawShadows(lists);
    DrawRuns(lists.transparent, lists.transparentRuns, transparentStream_);
    DrawParticles(lists);

    // glClear obeys the depth mask: left off, the next frame would keep this one's depths.
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glDisable(GL_DEPTH_TEST);
    glBindVertexArray(0);
    stats_.models = lists.models;
    stats_.culledModels = lists.culledModels;
}

// Uniforms belong to a program, so the frame's values go to all five or however many the current
// set has, patterned ones first. The plain program comes last and stays in use, which DrawOpaque
// relies on.
void Renderer3D::SetMeshUniforms(const DrawView& view) {
    for (int i = 0; i <= kPatterns; ++i) {
        const GlProgram* program = i < kPatterns ? &patternPrograms_[sun_][static_cast<std::size_t>(i)] : &meshPrograms_[sun_];
        const MeshUniforms* u = i < kPatterns ? &patternUniforms_[sun_][static_cast<std::size_t>(i)] : &meshUniforms_[sun_];
        program->Use();
        ++stats_.binds;
        u->lit.Set(view, sun_ != 0);
    }
    glActiveTexture(GL_TEXTURE0 + kSunMapUnit);
    glBindTexture(GL_TEXTURE_2D, sun_ ? sunMap_ : 0);
    glActiveTexture(GL_TEXTURE0);
}

namespace {

// Flat shapes are seen from both sides.
void CullFor(int mesh) {
    const MeshKind kind = MeshKindOf(mesh);
    if (kind == MeshKind::Plane || kind == MeshKind::Quad) {
        glDisable(GL_CULL_FACE);
    } else {
        glEnable(GL_CULL_FACE);
    }
}

}  // namespace

void Renderer3D::DrawOpaque(const DrawLists& lists) {
    // The plain program was the last SetMeshUniforms used.
    for (int mesh = 0; mesh < kMeshHandles; ++mesh) {
        const auto& list = lists.opaque[static_cast<std::size_t>(mesh)];
        // Also passes over the handles that Init left without buffers.
        if (list.empty()) continue;
        MeshBuffers& buffers = meshes_[static_cast<std::size_t>(mesh)];
        CullFor(mesh);
        DrawInstances(buffers, buffers.opaque, meshUniforms_[sun_], list.data(), list.size(), 0, list.size());
    }
}

// Draws the runs in their given order, which matters for transparent shapes, and changes program
// just where the pattern differs from the run before.
void Renderer3D::DrawRuns(const std::vector<DrawInstance>& list, const std::vector<DrawRun>& runs,
                          InstanceStream& stream) {
    // Starts as null because other passes have used their own programs since.
    const GlProgram* bound = nullptr;
    for (const DrawRun& run : runs) {
        const int pattern = static_cast<int>(run.pattern);
        const GlProgram* program = pattern > 0 ? &patternPrograms_[sun_][static_cast<std::size_t>(pattern - 1)] : &meshPrograms_[sun_];
        const MeshUniforms& uniforms = pattern > 0 ? patternUniforms_[sun_][static_cast<std::size_t>(pattern - 1)] : meshUniforms_[sun_];
        if (program != bound) {
            program->Use();
            ++stats_.binds;
            bound = program;
        }
        // Transparent shapes keep the culling the opaque pass left off.
        if (pattern > 0) CullFor(run.mesh);
        if (run.pattern == Pattern::Surface) BindSurface(run.surface);
        DrawInstances(meshes_[static_cast<std::size_t>(run.mesh)], stream, uniforms, list.data(), list.size(),
                      run.first, run.count);
    }
}

// Both lists go through the same buffer in one frame. Upload gives the second fresh storage, so
// the first draw still reads its own data.
void Renderer3D::DrawShadows(const DrawLists& lists) {
    // Round shadows (the models') and the squarer ones, each by its own program.
    for (const auto* list : {&lists.roundBlobs, &lists.blobs}) {
        if (list->empty()) continue;
        const bool round = list == &lists.roundBlobs;
        (round ? roundBlobProgram_ : blobProgram_).Use();
        glUniformMatrix4fv(round ? blobUniforms_.roundViewProj : blobUniforms_.viewProj, 1, GL_FALSE,
                           lists.view.viewProj.m.data());
        Upload(blobVbo_, blobCapacity_, list->data(), list->size() * sizeof(Blob));
        glBindVertexArray(blobVao_);
        glDrawArraysInstanced(GL_TRIANGLES, 0, 6, static_cast<GLsizei>(list->size()));
        CountQuads(list->size());
        stats_.binds += 2;
        stats_.shadows += static_cast<int>(list->size());
    }
}

bool Renderer3D::InitSunMap(std::string& error) {
    // A depth texture read as a plain sampler2D, nearest texels (OpenGL ES
    // filters no depth texture without compare mode), and a framebuffer
    // with nothing else: the same on OpenGL 3.3 and OpenGL ES 3.0.
    glGenTextures(1, &sunMap_);
    glBindTexture(GL_TEXTURE_2D, sunMap_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, kSunMapSize, kSunMapSize, 0, GL_DEPTH_COMPONENT,
                 GL_UNSIGNED_INT, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
    // The target in use need not be framebuffer 0, so it is looked up and put back, on failure
    // too.
    GLint bound = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &bound);
    glGenFramebuffers(1, &sunFbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, sunFbo_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, sunMap_, 0);
    const GLenum none = GL_NONE;
    // With no colour attachment, desktop OpenGL 3.3 calls the framebuffer incomplete unless
    // drawing and reading are both set to none.
    glDrawBuffers(1, &none);
    glReadBuffer(GL_NONE);
    const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(bound));
    glBindTexture(GL_TEXTURE_2D, 0);
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        error = "the sun's shadow map framebuffer is incomplete (status " + std::to_string(status) + ")";
        return false;
    }
    return true;
}

// Renders the casters' depths from the sun into its map. The framebuffer, viewport and scissor
// test are put back at the end; the depth, blend and culling settings are not all restored, and
// Submit sets them again for its own passes.
void Renderer3D::DrawSunDepth(const DrawLists& lists) {
    GLint bound = 0;
    GLint viewport[4] = {0, 0, 0, 0};
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &bound);
    glGetIntegerv(GL_VIEWPORT, viewport);
    const bool scissor = glIsEnabled(GL_SCISSOR_TEST) == GL_TRUE;
    // A scissor rectangle meant for the screen would cut off both the clear and the casters.
    glDisable(GL_SCISSOR_TEST);
    glBindFramebuffer(GL_FRAMEBUFFER, sunFbo_);
    glViewport(0, 0, kSunMapSize, kSunMapSize);
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glDisable(GL_BLEND);
    // Every caster is closed (boxes, round shapes, the bodies' capped tubes),
    // so its faces turned from the sun alone make its shade: half the
    // texels to write, and the lit faces are never compared with themselves
    // (the offset keeps the faces in the light's grazing rays clear too).
    // Outward faces turn clockwise in the sun's view as in the camera's.
    glEnable(GL_CULL_FACE);
    glFrontFace(GL_CW);
    glCullFace(GL_FRONT);
    glEnable(GL_POLYGON_OFFSET_FILL);
    // Moves depths away from the sun by twice the face's slope plus four of the smallest depth
    // steps.
    glPolygonOffset(2.0f, 4.0f);
    boundStream_ = 0;
    depthProgram_.Use();
    ++stats_.binds;
    glUniformMatrix4fv(depthUniforms_.lit.viewProj, 1, GL_FALSE, lists.view.lightViewProj.m.data());
    // The difference afterwards counts shapes and bodies together as casters.
    const int before = stats_.instances;
    for (int mesh = 0; mesh < kMeshHandles; ++mesh) {
        const auto& list = lists.casters[static_cast<std::size_t>(mesh)];
        if (list.empty()) continue;
        MeshBuffers& buffers = meshes_[static_cast<std::size_t>(mesh)];
        DrawInstances(buffers, buffers.casters, depthUniforms_, list.data(), list.size(), 0, list.size());
    }
    const BodyRenderer::Stats bodies = bodies_.DrawDepth(lists);
    stats_.drawCalls += bodies.drawCalls;
    stats_.instances += bodies.instances;
    stats_.vertices += bodies.vertices;
    stats_.triangles += bodies.triangles;
    stats_.casters = stats_.instances - before;
    glDisable(GL_POLYGON_OFFSET_FILL);
    glCullFace(GL_BACK);
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(bound));
    glViewport(viewport[0], viewport[1], viewport[2], viewport[3]);
    if (scissor) glEnable(GL_SCISSOR_TEST);
    if (waitForSunMap_) glFinish();
}

// Blended particles come before additive ones, since painting them later would cover light that
// has already been added. The camera's axes are set once for both passes, as the program is the
// same.
void Renderer3D::DrawParticles(const DrawLists& lists) {
    if (lists.blended.empty() && lists.additive.empty()) return;
    const DrawView& view = lists.view;
    particleProgram_.Use();
    glUniformMatrix4fv(particleUniforms_.viewProj, 1, GL_FALSE, view.viewProj.m.data());
    glUniform3f(particleUniforms_.right, view.right.x, view.right.y, view.right.z);
    glUniform3f(particleUniforms_.up, view.up.x, view.up.y, view.up.z);
    glBindVertexArray(particleVao_);
    stats_.binds += 2;
    for (int pass = 0; pass < 2; ++pass) {
        const auto& list = pass == 0 ? lists.blended : lists.additive;
        if (list.empty()) continue;
        if (pass == 0) {
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        } else {
            // Adds colours without dimming what is behind: 0.3 over 0.4 gives 0.7. Submit turns
            // blending off after this pass, so the setting does not linger.
            glBlendFunc(GL_ONE, GL_ONE);
        }
        glUniform1f(particleUniforms_.additive, pass == 1 ? 1.0f : 0.0f);
        Upload(particleVbo_, particleCapacity_, list.data(), list.size() * sizeof(Billboard));
        glDrawArraysInstanced(GL_TRIANGLES, 0, 6, static_cast<GLsizei>(list.size()));
        CountQuads(list.size());
        stats_.particles += static_cast<int>(list.size());
    }
}

void Renderer3D::DrawSky(const DrawView& view) {
    // At the far plane (depth 1, as cleared): drawn where nothing else is.
    glEnable(GL_DEPTH_TEST);
    // The sky's depth of 1 equals the cleared value, and GL_LESS would reject it everywhere.
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    glDisable(GL_BLEND);
    skyProgram_.Use();
    glUniform3f(skyUniforms_.right, view.right.x, view.right.y, view.right.z);
    glUniform3f(skyUniforms_.up, view.up.x, view.up.y, view.up.z);
    glUniform3f(skyUniforms_.forward, view.forward.x, view.forward.y, view.forward.z);
    // The width follows from the height: a half height of 0.6 at aspect 1.5 gives 0.9 by 0.6.
    glUniform2f(skyUniforms_.halfExtent, view.halfHeight * view.aspect, view.halfHeight);
    glUniform3f(skyUniforms_.horizon, view.horizon.x, view.horizon.y, view.horizon.z);
    glUniform3f(skyUniforms_.zenith, view.zenith.x, view.zenith.y, view.zenith.z);
    glBindVertexArray(skyVao_);
    // Three vertices with no attribute data, so the shader has to place them by their number.
    glDrawArrays(GL_TRIANGLES, 0, 3);
    ++stats_.drawCalls;
    stats_.binds += 2;
    stats_.vertices += 3;
    stats_.triangles += 1;
}

}  // namespace zp
