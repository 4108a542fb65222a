#pragma once
// Off-screen targets: the scene is drawn multisampled, resolved into a plain colour buffer that
// screenshots read at any time (the window's own back buffer is undefined after a swap), and then
// copied to the window. The shadow map is a depth texture the lit shader compares against.
#include <glm/glm.hpp>

#include "engine/render/gl/gl_api.hpp"

namespace eng::render::gl {

class FrameTargets {
public:
    FrameTargets() = default;
    FrameTargets(const FrameTargets&) = delete;
    FrameTargets& operator=(const FrameTargets&) = delete;
    ~FrameTargets() { Release(); }

    // (Re)creates the buffers when the size changes; false if the driver rejects them.
    bool Ensure(glm::ivec2 size, int samples);
    void BindForDrawing() const;
    // Multisampled scene -> resolve buffer -> window.
    void ResolveAndPresent() const;
    void BindForReading() const { glBindFramebuffer(GL_READ_FRAMEBUFFER, resolveFbo_); }
    glm::ivec2 Size() const { return size_; }

private:
    void Release();

    glm::ivec2 size_{0};
    int samples_ = 0;
    GLuint msaaFbo_ = 0, msaaColor_ = 0, msaaDepth_ = 0;
    GLuint resolveFbo_ = 0, resolveColor_ = 0;
};

class ShadowMap {
public:
    ShadowMap() = default;
    ShadowMap(const ShadowMap&) = delete;
    ShadowMap& operator=(const ShadowMap&) = delete;
    ~ShadowMap();

    bool Create(int size);
    void BindForDrawing() const;
    void BindTexture(GLenum unit) const;
    int Size() const { return size_; }

private:
    int size_ = 0;
    GLuint fbo_ = 0, depth_ = 0;
};

}  // namespace eng::render::gl
