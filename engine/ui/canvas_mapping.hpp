#pragma once
// The UI is laid out on a portrait reference canvas (1080 x 1920 units, origin bottom-left) and
// scaled uniformly so the whole canvas fits the window, centred. A window of another shape shows
// extra room beside the canvas (landscape) or above and below it (tall phones); the 3D view fills
// the whole window either way, only the UI keeps the reference shape. Input converts window pixels
// to canvas units with the same mapping the renderer draws with.
#include <algorithm>

#include <glm/glm.hpp>

namespace eng::ui {

inline constexpr glm::vec2 kReferenceCanvas{1080.0f, 1920.0f};

struct CanvasMapping {
    glm::vec2 canvasSize = kReferenceCanvas;
    glm::vec2 windowSize = kReferenceCanvas;
    float scale = 1.0f;        // window pixels per canvas unit
    glm::vec2 offset{0.0f};    // window pixel position of the canvas origin

    static CanvasMapping Fit(glm::vec2 windowSize, glm::vec2 canvasSize = kReferenceCanvas) {
        CanvasMapping m;
        // A minimised window reports 0 x 0; keep the maths finite rather than dividing by zero.
        m.windowSize = glm::max(windowSize, glm::vec2(1.0f));
        m.canvasSize = glm::max(canvasSize, glm::vec2(1.0f));
        m.scale = std::min(m.windowSize.x / m.canvasSize.x, m.windowSize.y / m.canvasSize.y);
        m.offset = (m.windowSize - m.canvasSize * m.scale) * 0.5f;
        return m;
    }

    glm::vec2 WindowToCanvas(glm::vec2 windowPixels) const { return (windowPixels - offset) / scale; }
    glm::vec2 CanvasToWindow(glm::vec2 canvas) const { return offset + canvas * scale; }

    // The whole window in canvas units: x0, y0, x1, y1. It reaches past 0..1080 on landscape
    // windows, which is where screen-edge anchors belong.
    glm::vec4 VisibleCanvasRect() const {
        glm::vec2 lo = WindowToCanvas(glm::vec2(0.0f));
        glm::vec2 hi = WindowToCanvas(windowSize);
        return {lo.x, lo.y, hi.x, hi.y};
    }

    // Canvas units to normalised device coordinates (-1..1 over the window), for the UI pass.
    glm::vec2 CanvasToNdc(glm::vec2 canvas) const { return CanvasToWindow(canvas) / windowSize * 2.0f - 1.0f; }
};

}  // namespace eng::ui
