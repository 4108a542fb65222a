/*
 * Draws a RenderFrame with OpenGL ES 3.0. Draw uploads the instances of the whole frame into one
 * buffer, renders shadow casters into a depth map, then the lit meshes, the world sprites and the
 * screen UI, and finally presents the targets. Sorting, batching and bounds come from the frame
 * packing functions; the passes here consume their ranges and batches. Meshes and textures are
 * handed out as indices into vectors whose slot 0 is reserved. Init must succeed before other
 * calls, and the GL context must be current throughout, including at destruction.
 */
#include "engine/render/gl/gl_renderer.hpp"

#include <algorithm>
#include <cstddef>
#include <vector>

#include <glm/gtc/type_ptr.hpp>

#include "engine/render/frame_packing.hpp"
#include "engine/render/gl/gl_api.hpp"
#include "engine/render/gl/gl_program.hpp"
#include "engine/render/gl/gl_shaders.hpp"
#include "engine/render/gl/gl_targets.hpp"
#include "engine/render/mip_chain.hpp"
#include "engine/render/projection.hpp"
#include "engine/ui/canvas_mapping.hpp"

namespace eng::render {
namespace {

using gl::Program;
namespace sh = gl::shaders;

// Texels per side; Draw also derives the shadow normal offset from it.
constexpr int kShadowMapSize = 2048;
// These two units must match the sampler values 0 and 1 set in SetFrameUniforms and QuadPass.
constexpr GLenum kMaterialUnit = GL_TEXTURE0;
constexpr GLenum kShadowUnit = GL_TEXTURE1;

// The vertex array records the attribute pointers and the index buffer, so binding `vao` is enough
// to draw the mesh.
struct GpuMesh {
    GLuint vao = 0, vertices = 0, indices = 0;
    GLsizei indexCount = 0;
};

// Uniform locations belong to one linked program, so lit_ and litInstanced_ each have their own
// set. A name the linker dropped yields -1, which glUniform calls silently ignore.
struct LitUniforms {
    GLint viewProj, lightViewProj, world, normalMatrix, uvTransform, shadowNormalOffset;
    GLint texture, shadowMap, color, emission, specular, metallic, colorScale;
    GLint lightDir, lightColor, ambient, cameraPos, shadowTexel, shadowEnabled;

    void Find(const Program& p) {
        viewProj = p.Uniform("uViewProj");
        lightViewProj = p.Uniform("uLightViewProj");
        world = p.Uniform("uWorld");
        normalMatrix = p.Uniform("uNormalMatrix");
        uvTransform = p.Uniform("uUvTransform");
        shadowNormalOffset = p.Uniform("uShadowNormalOffset");
        texture = p.Uniform("uTexture");
        shadowMap = p.Uniform("uShadowMap");
        color = p.Uniform("uColor");
        emission = p.Uniform("uEmission");
        specular = p.Uniform("uSpecular");
        metallic = p.Uniform("uMetallic");
        colorScale = p.Uniform("uColorScale");
        lightDir = p.Uniform("uLightDir");
        lightColor = p.Uniform("uLightColor");
        ambient = p.Uniform("uAmbient");
        cameraPos = p.Uniform("uCameraPos");
        shadowTexel = p.Uniform("uShadowTexel");
        shadowEnabled = p.Uniform("uShadowEnabled");
    }
};

class GlRendererImpl final : public GlRenderer {
public:
    bool Init(std::string* error);
    ~GlRendererImpl() override;

    MeshId CreateMesh(const MeshData& mesh) override;
    TextureId CreateTexture(const ImageData& image, bool smooth) override;
    void DestroyTexture(TextureId texture) override;
    void Draw(const RenderFrame& frame) override;
    ImageData ReadPixels() override;
    // At least 1x1, so the aspect ratio in Draw never divides by zero. The new size reaches the
    // render targets at the next Draw.
    void SetDrawableSize(glm::ivec2 size) override { drawableSize_ = glm::max(size, glm::ivec2(1)); }
    const GlRendererStats& LastStats() const override { return stats_; }

private:
    // Values worked out once in Draw and shared by the shadow and lit passes.
    struct FrameContext {
        glm::mat4 viewProj, lightViewProj;
        glm::vec3 cameraPos;
        bool shadows = false;
        float shadowNormalOffset = 0.0f;  // world units, about two shadow-map texels
    };

    void UploadInstances(const RenderFrame& frame);
    void BindInstanceAttributes(uint32_t firstInstance, bool enable);
    void ShadowPass(const RenderFrame& frame, const FrameContext& ctx);
    void SetFrameUniforms(const Program& p, const LitUniforms& u, const RenderFrame& frame, const FrameContext& ctx);
    void SetMaterial(const LitUniforms& u, const Material& m);
    // `instances` 0 draws the mesh once without instancing.
    void DrawMesh(MeshId id, GLsizei instances);
    void LitPass(const RenderFrame& frame, const FrameContext& ctx);
    void QuadPass(const std::vector<QuadVertex>& vertices, const std::vector<QuadBatch>& batches,
                  const glm::mat4& viewProj);
    void BindTexture(TextureId id);
    // Null for id 0 and for ids never handed out. The pointer goes into a vector, so do not keep
    // it across CreateMesh.
    const GpuMesh* Mesh(MeshId id) const { return id > 0 && id < meshes_.size() ? &meshes_[id] : nullptr; }

    Program lit_, litInstanced_, depth_, depthInstanced_, quad_;
    LitUniforms litU_{}, litInstancedU_{};
    // The instanced depth program has no world location here because its matrices arrive as
    // instance attributes.
    GLint depthLightViewProj_ = -1, depthWorld_ = -1, depthInstancedLightViewProj_ = -1;
    GLint quadViewProj_ = -1, quadTexture_ = -1;

    gl::FrameTargets targets_;
    gl::ShadowMap shadowMap_;
    int samples_ = 4;
    glm::ivec2 drawableSize_{540, 960};

    std::vector<GpuMesh> meshes_{GpuMesh{}};  // index 0 is "no mesh"
    // Parallel to meshes_: CreateMesh appends to both, so a MeshId indexes either.
    std::vector<BoundingSphere> meshBounds_{BoundingSphere{}};
    std::vector<GLuint> textures_;            // index 0 is the plain white texture; 0 = free slot
    // Freed ids, reused last in, first out, so that textures_ does not grow with every create and
    // destroy.
    std::vector<TextureId> freeTextures_;

    GLuint instanceBuffer_ = 0, quadVao_ = 0, quadBuffer_ = 0;
    // Scratch arrays kept between frames to reuse their memory. Sprites and UI share the quad
    // arrays, so the sprites must be drawn before the UI quads are built.
    std::vector<InstanceRecord> instanceRecords_;
    std::vector<InstanceRange> instanceRanges_;
    std::vector<QuadVertex> quadVertices_;
    std::vector<QuadBatch> quadBatches_;
    GlRendererStats stats_;
};

// Builds the programs and the shared GL objects. On failure it returns false with some objects
// already made; the destructor copes with that, since names never created are still 0.
bool GlRendererImpl::Init(std::string* error) {
    if (gl::ContextVersion() < 30) {
        if (error) *error = "OpenGL ES 3.0 is not available";
        return false;
    }
    // Filled even when the caller passes no `error`; the || chain stops at the first program that
    // fails, so the message is about that one.
    std::string why;
    if (!lit_.Build(sh::kLitVertex, sh::kLitFragment, "", &why) ||
        !litInstanced_.Build(sh::kLitVertex, sh::kLitFragment, "#define INSTANCED\n", &why) ||
        !depth_.Build(sh::kDepthVertex, sh::kDepthFragment, "", &why) ||
        !depthInstanced_.Build(sh::kDepthVertex, sh::kDepthFragment, "#define INSTANCED\n", &why) ||
        !quad_.Build(sh::kQuadVertex, sh::kQuadFragment, "", &why)) {
        if (error) *error = why;
        return false;
    }
    litU_.Find(lit_);
    litInstancedU_.Find(litInstanced_);
    depthLightViewProj_ = depth_.Uniform("uLightViewProj");
    depthWorld_ = depth_.Uniform("uWorld");
    depthInstancedLightViewProj_ = depthInstanced_.Uniform("uLightViewProj");
    quadViewProj_ = quad_.Uniform("uViewProj");
    quadTexture_ = quad_.Uniform("uTexture");

    GLint maxSamples = 0;
    glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
    // Up to four samples, fewer where the driver offers fewer.
    samples_ = std::clamp(maxSamples, 0, 4);
    if (!shadowMap_.Create(kShadowMapSize)) {
        if (error) *error = "the shadow map framebuffer is incomplete";
        return false;
    }

    // This must be the first texture pushed: index 0 is the fallback in BindTexture and the id
    // CreateTexture returns for unusable images.
    const uint8_t white[4] = {255, 255, 255, 255};
    GLuint whiteId = 0;
    glGenTextures(1, &whiteId);
    glBindTexture(GL_TEXTURE_2D, whiteId);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    // The default minifying filter expects mipmaps, and without them this single-level texture
    // would count as incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    textures_.push_back(whiteId);

    glGenBuffers(1, &instanceBuffer_);
    glGenBuffers(1, &quadBuffer_);
    glGenVertexArrays(1, &quadVao_);
    // The vertex array remembers quadBuffer_ along with the pointers, so QuadPass can refill the
    // buffer without setting them again.
    glBindVertexArray(quadVao_);
    glBindBuffer(GL_ARRAY_BUFFER, quadBuffer_);
    glEnableVertexAttribArray(sh::kPosition);
    glVertexAttribPointer(sh::kPosition, 3, GL_FLOAT, GL_FALSE, sizeof(QuadVertex),
                          reinterpret_cast<void*>(offsetof(QuadVertex, position)));
    glEnableVertexAttribArray(sh::kQuadUv);
    glVertexAttribPointer(sh::kQuadUv, 2, GL_FLOAT, GL_FALSE, sizeof(QuadVertex),
                          reinterpret_cast<void*>(offsetof(QuadVertex, uv)));
    glEnableVertexAttribArray(sh::kQuadColor);
    glVertexAttribPointer(sh::kQuadColor, 4, GL_FLOAT, GL_FALSE, sizeof(QuadVertex),
                          reinterpret_cast<void*>(offsetof(QuadVertex, color)));
    glBindVertexArray(0);
    return true;
}

// The Program members delete themselves after this body has run, so the context has to outlive the
// whole object.
GlRendererImpl::~GlRendererImpl() {
    for (GpuMesh& m : meshes_) {
        if (m.vao) glDeleteVertexArrays(1, &m.vao);
        if (m.vertices) glDeleteBuffers(1, &m.vertices);
        if (m.indices) glDeleteBuffers(1, &m.indices);
    }
    // Freed slots hold 0, which glDeleteTextures ignores.
    if (!textures_.empty()) glDeleteTextures(static_cast<GLsizei>(textures_.size()), textures_.data());
    if (instanceBuffer_) glDeleteBuffers(1, &instanceBuffer_);
    if (quadBuffer_) glDeleteBuffers(1, &quadBuffer_);
    if (quadVao_) glDeleteVertexArrays(1, &quadVao_);
}

// Uploads the geometry once as static data and returns its index in meshes_. There is no matching
// destroy call, so a mesh lives as long as the renderer.
MeshId GlRendererImpl::CreateMesh(const MeshData& mesh) {
    GpuMesh m;
    glGenVertexArrays(1, &m.vao);
    glBindVertexArray(m.vao);
    glGenBuffers(1, &m.vertices);
    glBindBuffer(GL_ARRAY_BUFFER, m.vertices);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.vertices.size() * sizeof(Vertex)), mesh.vertices.data(),
                 GL_STATIC_DRAW);
    glGenBuffers(1, &m.indices);
    // The index buffer binding is stored in the bound vertex array, so this has to happen while
    // m.vao is bound.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.indices);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.indices.size() * sizeof(uint32_t)),
                 mesh.indices.data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(sh::kPosition);
    glVertexAttribPointer(sh::kPosition, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<void*>(offsetof(Vertex, position)));
    glEnableVertexAttribArray(sh::kNormal);
    glVertexAttribPointer(sh::kNormal, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<void*>(offsetof(Vertex, normal)));
    glEnableVertexAttribArray(sh::kUv);
    glVertexAttribPointer(sh::kUv, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, uv)));
    // Instance attributes live in the shared per-frame buffer; their pointers are set per draw.
    for (GLuint a = sh::kInstanceWorld; a <= sh::kInstanceColor; ++a) glVertexAttribDivisor(a, 1);
    // Unbound so that later buffer setup cannot alter this mesh's recorded state.
    glBindVertexArray(0);
    m.indexCount = static_cast<GLsizei>(mesh.indices.size());
    meshes_.push_back(m);
    // Computed now because the vertices are not kept on the CPU; ShadowCasterBounds needs the
    // result in frames whose light gives no shadow radius.
    meshBounds_.push_back(MeshBounds(mesh));
    return static_cast<MeshId>(meshes_.size() - 1);
}

// Expects tightly packed RGBA, so a 2x2 image needs 16 bytes. A non-positive size or too few bytes
// returns 0, which draws as white.
TextureId GlRendererImpl::CreateTexture(const ImageData& image, bool smooth) {
    if (image.width <= 0 || image.height <= 0 ||
        image.pixels.size() < static_cast<size_t>(image.width) * static_cast<size_t>(image.height) * 4)
        return 0;
    // Images come top row first; GL wants the bottom row first so that v = 0 is the bottom.
    const size_t row = static_cast<size_t>(image.width) * 4;
    std::vector<uint8_t> flipped(row * static_cast<size_t>(image.height));
    // Row y is taken from height - 1 - y: with three rows, row 0 comes from source row 2.
    for (int y = 0; y < image.height; ++y)
        std::copy_n(image.pixels.data() + static_cast<size_t>(image.height - 1 - y) * row, row,
                    flipped.data() + static_cast<size_t>(y) * row);
    GLuint id = 0;
    glGenTextures(1, &id);
    glBindTexture(GL_TEXTURE_2D, id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, image.width, image.height, 0, GL_RGBA, GL_UNSIGNED_BYTE, flipped.data());
    if (smooth) {
        // The chain is made on the CPU rather than by glGenerateMipmap (see mip_chain.hpp).
        ImageData level{image.width, image.height, std::move(flipped)};
        // Mipmapped sampling needs every level down to 1x1, so the loop runs until both sides are
        // 1. A 4x4 image needs two further levels, 2x2 and 1x1.
        for (int i = 1; level.width > 1 || level.height > 1; ++i) {
            level = HalfSize(level);
            glTexImage2D(GL_TEXTURE_2D, i, GL_RGBA8, level.width, level.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                         level.pixels.data());
        }
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    } else {
        // Only level 0 was uploaded on this path, so the filter must not ask for mipmaps.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    }
    // Repeat, so a material's texture offset can scroll a pattern endlessly.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    // Filling a freed slot leaves all other ids unchanged. An old copy of the reused id now means
    // the new texture.
    if (!freeTextures_.empty()) {
        const TextureId reused = freeTextures_.back();
        freeTextures_.pop_back();
        textures_[reused] = id;
        return reused;
    }
    textures_.push_back(id);
    return static_cast<TextureId>(textures_.size() - 1);
}

// Id 0 is refused because the white fallback must stay. A second destroy of the same id is ignored
// too; otherwise the id would enter the free list twice and two textures would end up sharing it.
void GlRendererImpl::DestroyTexture(TextureId texture) {
    if (texture == 0 || texture >= textures_.size() || textures_[texture] == 0) return;
    glDeleteTextures(1, &textures_[texture]);
    textures_[texture] = 0;
    freeTextures_.push_back(texture);
}

// Selects the material unit first, because LitPass uses another unit for the shadow map and a bind
// there would replace it.
void GlRendererImpl::BindTexture(TextureId id) {
    glActiveTexture(kMaterialUnit);
    // Unknown or freed ids draw plain white rather than whatever texture was bound last.
    glBindTexture(GL_TEXTURE_2D, textures_[id < textures_.size() && textures_[id] ? id : 0]);
}

// Runs once per frame before the mesh passes. Both passes look up instanceRanges_ by the index of
// the draw in frame.instanced, so that list must not change in between.
void GlRendererImpl::UploadInstances(const RenderFrame& frame) {
    PackInstances(frame.instanced, instanceRecords_, instanceRanges_);
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    // Orphan last frame's storage rather than wait for the GPU to finish reading it.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instanceRecords_.size() * sizeof(InstanceRecord)), nullptr,
                 GL_STREAM_DRAW);
    // With no instances the buffer stays empty, and the passes skip ranges whose count is 0.
    if (!instanceRecords_.empty())
        glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(instanceRecords_.size() * sizeof(InstanceRecord)),
                        instanceRecords_.data());
    stats_.instances = static_cast<int>(instanceRecords_.size());
}

// Points the bound mesh's instance attributes at its part of the shared buffer. The draw call used
// has no first-instance argument, so the start goes into the pointers: a record is 80 bytes, so
// instance 3 starts at byte 240, with its matrix columns at 240, 256, 272 and 288 and its colour
// at 304. The mesh's vertex array must be bound, since that is where this state is stored.
void GlRendererImpl::BindInstanceAttributes(uint32_t firstInstance, bool enable) {
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    const size_t base = static_cast<size_t>(firstInstance) * sizeof(InstanceRecord);
    // A mat4 attribute occupies four consecutive locations, one per column.
    for (GLuint c = 0; c < 4; ++c) {
        GLuint a = sh::kInstanceWorld + c;
        if (!enable) {
            // The same vertex array also serves plain draws, which must not read instance data
            // left enabled from an earlier frame.
            glDisableVertexAttribArray(a);
            continue;
        }
        glEnableVertexAttribArray(a);
        glVertexAttribPointer(a, 4, GL_FLOAT, GL_FALSE, sizeof(InstanceRecord),
                              reinterpret_cast<void*>(base + offsetof(InstanceRecord, world) + c * sizeof(glm::vec4)));
    }
    if (enable) {
        glEnableVertexAttribArray(sh::kInstanceColor);
        glVertexAttribPointer(sh::kInstanceColor, 4, GL_FLOAT, GL_FALSE, sizeof(InstanceRecord),
                              reinterpret_cast<void*>(base + offsetof(InstanceRecord, color)));
    } else {
        glDisableVertexAttribArray(sh::kInstanceColor);
    }
}

// The caller must have checked Mesh(id) and bound its vertex array, because the pointer is used
// unchecked. The null index argument means offset 0 in the index buffer recorded there.
void GlRendererImpl::DrawMesh(MeshId id, GLsizei instances) {
    const GpuMesh* m = Mesh(id);
    if (instances > 0) {
        glDrawElementsInstanced(GL_TRIANGLES, m->indexCount, GL_UNSIGNED_INT, nullptr, instances);
    } else {
        glDrawElements(GL_TRIANGLES, m->indexCount, GL_UNSIGNED_INT, nullptr);
    }
    ++stats_.drawCalls;
}

// Renders scene depth as seen from the light. It needs UploadInstances first and leaves the shadow
// framebuffer bound, so Draw binds the main targets afterwards.
void GlRendererImpl::ShadowPass(const RenderFrame& frame, const FrameContext& ctx) {
    shadowMap_.BindForDrawing();
    glEnable(GL_DEPTH_TEST);  // without it nothing reaches the depth buffer
    glDepthFunc(GL_LESS);
    glDepthMask(GL_TRUE);
    // Both faces are drawn, so open or mirrored meshes cast shadows too.
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    glClear(GL_DEPTH_BUFFER_BIT);
    glEnable(GL_POLYGON_OFFSET_FILL);
    // Pushes the stored depth slightly away from the light, more on steep slopes, so that lit
    // surfaces do not shadow themselves.
    glPolygonOffset(1.5f, 3.0f);
    const int before = stats_.drawCalls;

    depth_.Use();
    glUniformMatrix4fv(depthLightViewProj_, 1, GL_FALSE, glm::value_ptr(ctx.lightViewProj));
    for (const MeshDraw& d : frame.meshes) {
        // The same filter as in ShadowCasterBounds, so a sphere fitted there encloses what is
        // drawn here.
        if (d.material.transparent || !d.material.castsShadow || !Mesh(d.mesh)) continue;
        glUniformMatrix4fv(depthWorld_, 1, GL_FALSE, glm::value_ptr(d.world));
        glBindVertexArray(Mesh(d.mesh)->vao);
        DrawMesh(d.mesh, 0);
    }
    depthInstanced_.Use();
    glUniformMatrix4fv(depthInstancedLightViewProj_, 1, GL_FALSE, glm::value_ptr(ctx.lightViewProj));
    for (size_t i = 0; i < frame.instanced.size(); ++i) {
        const InstancedDraw& d = frame.instanced[i];
        // An empty range has to be skipped, because DrawMesh takes 0 to mean one plain draw.
        if (!d.material.castsShadow || !Mesh(d.mesh) || instanceRanges_[i].count == 0) continue;
        glBindVertexArray(Mesh(d.mesh)->vao);
        BindInstanceAttributes(instanceRanges_[i].first, true);
        DrawMesh(d.mesh, static_cast<GLsizei>(instanceRanges_[i].count));
        // Turned off before another vertex array is bound, since the call acts on the bound one.
        BindInstanceAttributes(0, false);
    }
    glBindVertexArray(0);
    glDisable(GL_POLYGON_OFFSET_FILL);
    // Shadow draws count in drawCalls as well; the difference isolates this pass.
    stats_.shadowDrawCalls = stats_.drawCalls - before;
}

// Sets what stays constant over a pass. `u` must hold the locations found in `p`.
void GlRendererImpl::SetFrameUniforms(const Program& p, const LitUniforms& u, const RenderFrame& frame,
                                      const FrameContext& ctx) {
    // glUniform calls write to the program in use, so this has to come first.
    p.Use();
    glUniformMatrix4fv(u.viewProj, 1, GL_FALSE, glm::value_ptr(ctx.viewProj));
    glUniformMatrix4fv(u.lightViewProj, 1, GL_FALSE, glm::value_ptr(ctx.lightViewProj));
    // The frame stores the direction the light travels, while the uniform gets the opposite: light
    // shining along (0, -1, 0) gives (0, 1, 0).
    glm::vec3 towardLight = -glm::normalize(frame.light.direction);
    glUniform3fv(u.lightDir, 1, glm::value_ptr(towardLight));
    glUniform3fv(u.lightColor, 1, glm::value_ptr(frame.light.color));
    glUniform3fv(u.ambient, 1, glm::value_ptr(frame.light.ambient));
    glUniform3fv(u.cameraPos, 1, glm::value_ptr(ctx.cameraPos));
    glUniform1i(u.texture, 0);
    glUniform1i(u.shadowMap, 1);
    // One texel's size in texture coordinates, 1/size along either axis.
    glUniform2f(u.shadowTexel, 1.0f / static_cast<float>(shadowMap_.Size()), 1.0f / static_cast<float>(shadowMap_.Size()));
    glUniform1f(u.shadowEnabled, ctx.shadows ? 1.0f : 0.0f);
    glUniform1f(u.shadowNormalOffset, ctx.shadowNormalOffset);
}

// Writes to the program in use, so `u` must belong to that program.
void GlRendererImpl::SetMaterial(const LitUniforms& u, const Material& m) {
    glUniform4fv(u.color, 1, glm::value_ptr(m.color));
    glUniform4f(u.uvTransform, m.textureOffset.x, m.textureOffset.y, m.textureScale.x, m.textureScale.y);
    glUniform1f(u.emission, m.emission);
    glUniform1f(u.specular, m.specular);
    glUniform1f(u.metallic, m.metallic);
    glUniform1f(u.colorScale, m.colorScale);
    BindTexture(m.texture);
}

// Draws opaque meshes, then instanced ones, then sorted transparent meshes. The transparent ones
// come last so that they blend over finished colour and are hidden by depth already written.
void GlRendererImpl::LitPass(const RenderFrame& frame, const FrameContext& ctx) {
    shadowMap_.BindTexture(kShadowUnit);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    // A view with a reflection (cameras that look along their +Z keep +X on the right by flipping
    // Z) turns every triangle's winding around on screen.
    glFrontFace(glm::determinant(glm::mat3(frame.camera.view)) < 0.0f ? GL_CW : GL_CCW);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);

    SetFrameUniforms(lit_, litU_, frame, ctx);
    // Relies on lit_ being the program in use, so SetFrameUniforms must have run for it since any
    // other program was active.
    auto drawSingle = [&](const MeshDraw& d) {
        if (!Mesh(d.mesh)) return;
        SetMaterial(litU_, d.material);
        glUniformMatrix4fv(litU_.world, 1, GL_FALSE, glm::value_ptr(d.world));
        // The inverse transpose keeps normals perpendicular to the surface under uneven scaling:
        // stretching x by 2 scales the normal's x by 0.5.
        glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(d.world)));
        glUniformMatrix3fv(litU_.normalMatrix, 1, GL_FALSE, glm::value_ptr(normalMatrix));
        glBindVertexArray(Mesh(d.mesh)->vao);
        DrawMesh(d.mesh, 0);
    };
    for (const MeshDraw& d : frame.meshes)
        if (!d.material.transparent) drawSingle(d);

    // Switches programs; uniforms are stored per program, so the frame values are sent again.
    SetFrameUniforms(litInstanced_, litInstancedU_, frame, ctx);
    for (size_t i = 0; i < frame.instanced.size(); ++i) {
        const InstancedDraw& d = frame.instanced[i];
        if (!Mesh(d.mesh) || instanceRanges_[i].count == 0) continue;
        if (d.material.transparent) glEnable(GL_BLEND);
        SetMaterial(litInstancedU_, d.material);
        glBindVertexArray(Mesh(d.mesh)->vao);
        BindInstanceAttributes(instanceRanges_[i].first, true);
        DrawMesh(d.mesh, static_cast<GLsizei>(instanceRanges_[i].count));
        BindInstanceAttributes(0, false);
        if (d.material.transparent) glDisable(GL_BLEND);
    }

    // Transparent meshes: blended over everything opaque, farthest first, depth kept but not written.
    std::vector<uint32_t> order = TransparentDrawOrder(frame.meshes, frame.camera.view);
    if (!order.empty()) {
        // The instanced program is still active here, so lit_ has to be made current before
        // drawSingle is used again.
        SetFrameUniforms(lit_, litU_, frame, ctx);
        glEnable(GL_BLEND);
        // Alpha has its own factors so that it accumulates coverage: source alpha 0.5 over an
        // opaque pixel gives 0.5 + 1 * 0.5 = 1, where the colour factors would give 0.75.
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        // Transparent surfaces test depth but do not write it, so one cannot hide another that is
        // drawn later.
        glDepthMask(GL_FALSE);
        for (uint32_t i : order) drawSingle(frame.meshes[i]);
        glDepthMask(GL_TRUE);
        glDisable(GL_BLEND);
    }
    glBindVertexArray(0);
    // The quads drawn next may face either way, as with a mirrored sprite, so culling must not
    // stay on.
    glDisable(GL_CULL_FACE);
    glFrontFace(GL_CCW);
}

// Draws batches in the given order with blending on. Depth testing and depth writes are left as
// the caller set them, which is how sprites and UI can share this function.
void GlRendererImpl::QuadPass(const std::vector<QuadVertex>& vertices, const std::vector<QuadBatch>& batches,
                              const glm::mat4& viewProj) {
    if (batches.empty()) return;
    glBindBuffer(GL_ARRAY_BUFFER, quadBuffer_);
    // Respecifies the whole buffer, so the UI upload does not disturb sprite draws already issued
    // from it.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(QuadVertex)), vertices.data(),
                 GL_STREAM_DRAW);
    quad_.Use();
    glUniformMatrix4fv(quadViewProj_, 1, GL_FALSE, glm::value_ptr(viewProj));
    glUniform1i(quadTexture_, 0);
    glBindVertexArray(quadVao_);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    for (const QuadBatch& b : batches) {
        BindTexture(b.texture);
        glDrawArrays(GL_TRIANGLES, static_cast<GLint>(b.firstVertex), static_cast<GLsizei>(b.vertexCount));
        ++stats_.drawCalls;
    }
    glDisable(GL_BLEND);
    glBindVertexArray(0);
}

// The passes depend on this order: instances are uploaded before both mesh passes, shadows are
// rendered before the lit pass samples them, and the UI comes last.
void GlRendererImpl::Draw(const RenderFrame& frame) {
    stats_ = {};
    // If the targets cannot be made ready the frame is dropped, leaving the statistics at their
    // reset values.
    if (!targets_.Ensure(drawableSize_, samples_)) return;
    const glm::vec2 size(drawableSize_);

    FrameContext ctx;
    ctx.viewProj = ProjectionFor(frame.camera, size.x / size.y) * frame.camera.view;
    // The last column of the inverse view matrix is the camera's position in the world.
    ctx.cameraPos = glm::vec3(glm::inverse(frame.camera.view)[3]);
    BoundingSphere focus{frame.light.shadowCenter, frame.light.shadowRadius};
    // A positive radius from the light wins; otherwise the sphere is fitted to this frame's
    // casters. With no casters the radius stays 0 and the shadow pass is skipped.
    if (focus.radius <= 0.0f) focus = ShadowCasterBounds(frame, meshBounds_);
    ctx.shadows = focus.radius > 0.0f;
    ctx.lightViewProj = DirectionalShadowMatrix(frame.light.direction, focus);
    // The map spans 2 * radius, so a radius of 10 gives texels of 20 / 2048, about 0.0098 units,
    // and an offset of about 0.0195.
    ctx.shadowNormalOffset = 2.0f * focus.radius / static_cast<float>(kShadowMapSize) * 2.0f;

    UploadInstances(frame);
    if (ctx.shadows) ShadowPass(frame, ctx);

    targets_.BindForDrawing();
    const glm::vec4& c = frame.camera.clearColor;
    glClearColor(c.r, c.g, c.b, 1.0f);
    glClearDepthf(1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    LitPass(frame, ctx);

    // World sprites: blended, depth-tested against the scene, not writing depth.
    BuildSpriteQuads(frame.sprites, frame.camera.view, quadVertices_, quadBatches_);
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    QuadPass(quadVertices_, quadBatches_, ctx.viewProj);
    // Switched back on because glClear leaves the depth buffer untouched while depth writes are
    // off, and the next frame may clear before any pass sets the mask.
    glDepthMask(GL_TRUE);

    // Screen UI on top of everything, in submission order.
    glDisable(GL_DEPTH_TEST);
    BuildUiQuads(frame.ui, ui::CanvasMapping::Fit(size, frame.canvasSize), quadVertices_, quadBatches_);
    // UI corners are already in normalised device coordinates, hence the identity matrix.
    QuadPass(quadVertices_, quadBatches_, glm::mat4(1.0f));

    targets_.ResolveAndPresent();
}

// Reads the targets back as RGBA with the top row first. Without a valid target size the result is
// an empty image.
ImageData GlRendererImpl::ReadPixels() {
    ImageData image;
    glm::ivec2 size = targets_.Size();
    if (size.x <= 0 || size.y <= 0) return image;
    image.width = size.x;
    image.height = size.y;
    image.pixels.resize(static_cast<size_t>(size.x) * static_cast<size_t>(size.y) * 4);
    std::vector<uint8_t> bottomUp(image.pixels.size());
    targets_.BindForReading();
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, size.x, size.y, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    const size_t row = static_cast<size_t>(size.x) * 4;
    // GL delivers the bottom row first, so rows are swapped here, the reverse of the flip in
    // CreateTexture.
    for (int y = 0; y < size.y; ++y) {
        uint8_t* dst = image.pixels.data() + static_cast<size_t>(y) * row;
        std::copy_n(bottomUp.data() + static_cast<size_t>(size.y - 1 - y) * row, row, dst);
        for (size_t i = 3; i < row; i += 4) dst[i] = 255;  // a screenshot is opaque whatever blending left in alpha
    }
    return image;
}

}  // namespace

std::unique_ptr<GlRenderer> GlRenderer::Create(std::string* error) {
    auto renderer = std::make_unique<GlRendererImpl>();
    // On failure the unique_ptr destroys the half-built renderer, which releases whatever Init had
    // created.
    if (!renderer->Init(error)) return nullptr;
    return renderer;
}

}  // namespace eng::render
