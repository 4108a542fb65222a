#pragma once
// The OpenGL ES 3.0 renderer (also what WebGL2 offers): lit meshes with a directional shadow map,
// instanced copies in one draw call per batch, blended world sprites and the screen UI on top.
// This header stays free of GL so the app can own one without seeing the GL headers.
#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "engine/render/render_frame.hpp"

namespace eng::render {

struct GlRendererStats {
    int drawCalls = 0;       // every glDraw* of the last frame, shadow pass included
    int shadowDrawCalls = 0;
    int instances = 0;
};

class GlRenderer : public Renderer {
public:
    // Needs a current OpenGL ES 3.0 context; null (and the reason in `error`) when it cannot run.
    static std::unique_ptr<GlRenderer> Create(std::string* error);

    // The size in pixels of what Draw() fills; the window calls this when it changes.
    virtual void SetDrawableSize(glm::ivec2 size) = 0;
    virtual const GlRendererStats& LastStats() const = 0;
};

}  // namespace eng::render
