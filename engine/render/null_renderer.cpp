/*
 * Hands out ids from running counters and checks each draw's ids against them, so no mesh or
 * texture data is kept. An id counts as known when it is no larger than its counter; mesh id 0 is
 * the exception.
 */
#include "engine/render/null_renderer.hpp"

namespace eng::render {

MeshId NullRenderer::CreateMesh(const MeshData&) { return static_cast<MeshId>(++meshCount_); }

TextureId NullRenderer::CreateTexture(const ImageData&, bool) { return static_cast<TextureId>(++textureCount_); }

void NullRenderer::DestroyTexture(TextureId texture) {
    // The id stays known to later draws; only the live count drops.
    if (texture != 0 && KnownTexture(texture)) ++destroyedTextures_;
}

void NullRenderer::Draw(const RenderFrame& frame) {
    NullFrameStats s;
    auto checkMaterial = [&](MeshId mesh, const Material& m) {
        if (!KnownMesh(mesh)) ++s.unknownMeshes;
        if (!KnownTexture(m.texture)) ++s.unknownTextures;
    };
    for (const MeshDraw& d : frame.meshes) {
        ++s.meshDraws;
        checkMaterial(d.mesh, d.material);
    }
    for (const InstancedDraw& d : frame.instanced) {
        ++s.instancedDraws;
        s.instances += static_cast<int>(d.worlds.size());
        checkMaterial(d.mesh, d.material);
    }
    for (const SpriteDraw& d : frame.sprites) {
        ++s.sprites;
        if (!KnownTexture(d.texture)) ++s.unknownTextures;
    }
    for (const UiDraw& d : frame.ui) {
        ++s.uiQuads;
        if (!KnownTexture(d.texture)) ++s.unknownTextures;
    }
    // Replaces the previous frame's numbers, so they never add up across frames.
    last_ = s;
    ++framesDrawn_;
}

}  // namespace eng::render
