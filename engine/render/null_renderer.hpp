#pragma once
// The renderer of headless runs: draws nothing, but keeps count of what it was given so tests can
// see that a scene submitted what it should (and nothing that was never created).
#include "engine/render/render_frame.hpp"

namespace eng::render {

struct NullFrameStats {
    int meshDraws = 0;
    int instancedDraws = 0;
    int instances = 0;
    int sprites = 0;
    int uiQuads = 0;
    int unknownMeshes = 0;    // draws naming a mesh id that was never created
    int unknownTextures = 0;  // draws naming a texture id that was never created
};

class NullRenderer : public Renderer {
public:
    MeshId CreateMesh(const MeshData& mesh) override;
    TextureId CreateTexture(const ImageData& image, bool smooth = true) override;
    void DestroyTexture(TextureId texture) override;
    void Draw(const RenderFrame& frame) override;
    ImageData ReadPixels() override { return {}; }

    int MeshCount() const { return meshCount_; }
    int TextureCount() const { return textureCount_; }
    int LiveTextureCount() const { return textureCount_ - destroyedTextures_; }
    int FramesDrawn() const { return framesDrawn_; }
    const NullFrameStats& LastFrame() const { return last_; }

private:
    bool KnownMesh(MeshId id) const { return id != 0 && id <= static_cast<MeshId>(meshCount_); }
    bool KnownTexture(TextureId id) const { return id <= static_cast<TextureId>(textureCount_); }

    int meshCount_ = 0;
    int textureCount_ = 0;
    int destroyedTextures_ = 0;
    int framesDrawn_ = 0;
    NullFrameStats last_;
};

}  // namespace eng::render
