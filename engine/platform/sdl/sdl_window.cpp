/*
 * Opens an SDL window with a GL context and renderer, and folds SDL's events into one pointer and
 * a few keys. Open must succeed before the window is polled or drawn to, because those methods use
 * the window and renderer unchecked; CreateSdlWindow hands out only windows for which it did.
 * PollEvents drains the queue through Handle, which maps mouse and touch positions to drawable
 * pixels using the sizes UpdateSize last stored. UpdateSize also passes the drawable size to the
 * renderer, so pointer and picture share one scale.
 */
#include "engine/platform/sdl/sdl_window.hpp"

#include <optional>
#include <string>

#include <SDL.h>

#include "engine/render/gl/gl_renderer.hpp"

namespace eng {
namespace {

// Keys not listed give nothing and are dropped, so Key::Other never comes from here.
std::optional<Key> KeyFor(SDL_Keycode code) {
    switch (code) {
    case SDLK_ESCAPE: return Key::Escape;
    case SDLK_AC_BACK: return Key::Escape;  // Android's back button means the same as Escape
    case SDLK_F11: return Key::F11;
    case SDLK_SPACE: return Key::Space;
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return Key::Enter;
    default: return std::nullopt;
    }
}

// The drivers SDL picks when nothing can be shown: pictures go to memory, or nowhere.
bool ShowsOnScreen(const char* driver) {
    if (!driver) return false;
    const std::string name = driver;
    return name != "offscreen" && name != "dummy";
}

// Owns the window, the context and the renderer. Open may stop with only some of them made, which
// is why the destructor tests each handle.
class SdlWindow final : public Window {
public:
    ~SdlWindow() override {
        renderer_.reset();  // its GL objects go while the context still exists
        if (context_) SDL_GL_DeleteContext(context_);
        if (window_) SDL_DestroyWindow(window_);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }

    bool Open(const SdlWindowOptions& options, std::string* error) {
        // Touch is read from finger events; SDL's mouse events made from touches are dropped below.
        SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return Fail("SDL video: ", error);
        if (!options.offscreenWithoutDisplay && !ShowsOnScreen(SDL_GetCurrentVideoDriver())) {
            if (error)
                *error = std::string("no display to show a window on (SDL's video driver is \"") +
                         SDL_GetCurrentVideoDriver() + "\"; is DISPLAY or WAYLAND_DISPLAY set?)";
            return false;
        }
        // SDL reads these attributes when it creates the window and the context, so they must be
        // set before both.
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
        SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
        SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
        SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
        SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);  // the scene draws into its own multisampled buffers
        SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
        Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE;
        if (options.highDpi) flags |= SDL_WINDOW_ALLOW_HIGHDPI;
        if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
        window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.size.x,
                                   options.size.y, flags);
        if (!window_) return Fail("window: ", error);
        context_ = SDL_GL_CreateContext(window_);
        if (!context_) return Fail("OpenGL ES 3.0 context: ", error);
        SDL_GL_MakeCurrent(window_, context_);
        // Acts on the current context, hence after MakeCurrent. The result is not checked: a
        // driver that refuses the setting does not stop the window from opening.
        SDL_GL_SetSwapInterval(options.vsync ? 1 : 0);
        renderer_ = render::GlRenderer::Create(error);
        if (!renderer_) return false;
        // Must follow the renderer's creation, because UpdateSize calls into it.
        UpdateSize();
        start_ = SDL_GetPerformanceCounter();
        return true;
    }

    void PollEvents(InputState& input) override {
        // Only the per-frame entries are reset. pointerDown and the position carry over, so the
        // caller must pass the same InputState each time for a held button to stay held.
        input.pointerPressed = false;
        input.pointerReleased = false;
        input.keysPressed.clear();
        SDL_Event e;
        while (SDL_PollEvent(&e)) Handle(e, input);
        input.screenSize = glm::vec2(drawable_);
    }

    void Present() override { SDL_GL_SwapWindow(window_); }

    void ToggleFullscreen() override {
        // SDL's desktop-fullscreen flag includes the plain fullscreen bit, so a window in either
        // mode tests true and goes back to windowed.
        bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
        SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
        UpdateSize();
    }

    void Resize(glm::ivec2 pixels) override {
        SDL_SetWindowSize(window_, pixels.x, pixels.y);
        UpdateSize();
    }

    render::Renderer& GetRenderer() override { return *renderer_; }

    double Now() const override {
        // The counters are subtracted as integers first, which keeps the precision a large
        // absolute count would lose as a double.
        return static_cast<double>(SDL_GetPerformanceCounter() - start_) / static_cast<double>(SDL_GetPerformanceFrequency());
    }

private:
    // Always returns false, so Open can report and leave in one statement; SDL's error text is
    // read before another call can replace it.
    bool Fail(const char* what, std::string* error) {
        if (error) *error = std::string(what) + SDL_GetError();
        return false;
    }

    void UpdateSize() {
        SDL_GL_GetDrawableSize(window_, &drawable_.x, &drawable_.y);
        SDL_GetWindowSize(window_, &points_.x, &points_.y);
        renderer_->SetDrawableSize(drawable_);
    }

    // Window points, origin top-left -> drawable pixels, origin bottom-left.
    glm::vec2 FromPoints(int x, int y) const {
        // With 540x960 points on a 1080x1920 drawable the scale is 2, so the point (100, 200)
        // becomes the pixel (200, 1520). The max avoids dividing by zero when the window reports
        // no size.
        glm::vec2 scale = glm::vec2(drawable_) / glm::max(glm::vec2(points_), glm::vec2(1.0f));
        return {static_cast<float>(x) * scale.x, static_cast<float>(drawable_.y) - static_cast<float>(y) * scale.y};
    }

    // SDL gives finger positions as fractions of the window from the top left: y = 0.25 on a
    // 1920-pixel drawable becomes 1440.
    glm::vec2 FromTouch(float x, float y) const {
        return {x * static_cast<float>(drawable_.x), (1.0f - y) * static_cast<float>(drawable_.y)};
    }

    // Mouse and finger share this state, so a mouse press while a finger is down moves the pointer
    // without a new press. A press and release within one poll leave both flags set, so a quick
    // tap is still seen.
    void PointerDown(InputState& input, glm::vec2 at) {
        input.pointerPosition = at;
        if (!input.pointerDown) input.pointerPressed = true;
        input.pointerDown = true;
    }

    void PointerUp(InputState& input, glm::vec2 at) {
        input.pointerPosition = at;
        if (input.pointerDown) input.pointerReleased = true;
        input.pointerDown = false;
    }

    void Handle(const SDL_Event& e, InputState& input) {
        switch (e.type) {
        case SDL_QUIT: input.quitRequested = true; break;
        case SDL_WINDOWEVENT:
            // SDL sends this event for size changes made by the program as well as by the user.
            if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) UpdateSize();
            break;
        case SDL_MOUSEBUTTONDOWN:
            if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT)
                PointerDown(input, FromPoints(e.button.x, e.button.y));
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT)
                PointerUp(input, FromPoints(e.button.x, e.button.y));
            break;
        case SDL_MOUSEMOTION:
            // The mouse may not move the pointer while a finger holds it.
            if (e.motion.which != SDL_TOUCH_MOUSEID && !primaryFinger_) input.pointerPosition = FromPoints(e.motion.x, e.motion.y);
            break;
        case SDL_FINGERDOWN:
            // The first finger down is the pointer; others are ignored until it lifts.
            if (!primaryFinger_) {
                primaryFinger_ = e.tfinger.fingerId;
                PointerDown(input, FromTouch(e.tfinger.x, e.tfinger.y));
            }
            break;
        case SDL_FINGERMOTION:
            if (primaryFinger_ && *primaryFinger_ == e.tfinger.fingerId)
                input.pointerPosition = FromTouch(e.tfinger.x, e.tfinger.y);
            break;
        case SDL_FINGERUP:
            if (primaryFinger_ && *primaryFinger_ == e.tfinger.fingerId) {
                // The next finger to go down becomes the pointer. One already resting on the
                // screen does not take over, as it sends no new down event.
                primaryFinger_.reset();
                PointerUp(input, FromTouch(e.tfinger.x, e.tfinger.y));
            }
            break;
        case SDL_KEYDOWN:
            // A held key sends repeated down events; just the first counts as a press.
            if (!e.key.repeat)
                if (std::optional<Key> k = KeyFor(e.key.keysym.sym)) input.keysPressed.push_back(*k);
            break;
        default: break;
        }
    }

    SDL_Window* window_ = nullptr;
    SDL_GLContext context_ = nullptr;
    std::unique_ptr<render::GlRenderer> renderer_;
    glm::ivec2 drawable_{1}, points_{1};
    // Empty while no finger is the pointer; kept between polls so that a drag can span frames.
    std::optional<SDL_FingerID> primaryFinger_;
    Uint64 start_ = 0;
};

}  // namespace

// On failure the half-opened window is destroyed here, and its destructor releases whatever Open
// had made.
std::unique_ptr<Window> CreateSdlWindow(const SdlWindowOptions& options, std::string* error) {
    auto window = std::make_unique<SdlWindow>();
    if (!window->Open(options, error)) return nullptr;
    return window;
}

}  // namespace eng
