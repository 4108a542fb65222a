/*
 * Bridges C++ and the page's JavaScript: small EM_JS functions do the browser side, and the
 * exported functions wrap them in C++ types. Text going out is a C string decoded during the call;
 * text coming back is a heap buffer that TakeString copies and frees. The frame loop and the
 * visibility event accept only plain function pointers, so their std::function handlers sit in
 * function-local statics that RunOneFrame and VisibilityChanged look up.
 */
#include "engine/platform/web/web_page.hpp"

#include <cstdlib>
#include <memory>

#include <emscripten.h>
#include <emscripten/html5.h>

namespace eng::web {
namespace {

// The page's script side (web/shell/index.html) provides ccPage; these stay no-ops without it, so
// the module also runs under node for tests.
EM_JS(void, JsShowLoading, (const char* step, double fraction), {
    if (typeof ccPage !== 'undefined') ccPage.progress(UTF8ToString(step), fraction);
});
EM_JS(void, JsHideLoading, (), {
    if (typeof ccPage !== 'undefined') ccPage.ready();
});
EM_JS(void, JsPublishStatus, (const char* json), {
    if (typeof window !== 'undefined') window.ccStatus = JSON.parse(UTF8ToString(json));
});
EM_JS(void, JsPublishJson, (const char* name, const char* json), {
    if (typeof window !== 'undefined') window[UTF8ToString(name)] = JSON.parse(UTF8ToString(json));
});
EM_JS(void, JsFlushSaves, (), {
    if (typeof ccPage !== 'undefined') ccPage.flushSaves();
});
// The caller owns the returned buffer. lengthBytesUTF8 leaves out the terminating zero, hence the
// extra byte: "ja-JP" is 5 bytes and takes 6.
EM_JS(char*, JsLanguage, (), {
    var tag = (typeof navigator !== "undefined" && navigator.language) ? navigator.language : "en";
    var bytes = lengthBytesUTF8(tag) + 1;
    var out = _malloc(bytes);
    stringToUTF8(tag, out, bytes);
    return out;
});
// get() gives null for an absent parameter, which becomes "", so "?coins=" and no coins at all
// look the same to the caller.
EM_JS(char*, JsQuery, (const char* name), {
    var value = "";
    if (typeof location !== "undefined") value = new URLSearchParams(location.search).get(UTF8ToString(name)) || "";
    var bytes = lengthBytesUTF8(value) + 1;
    var out = _malloc(bytes);
    stringToUTF8(value, out, bytes);
    return out;
});
// window.open gives null when the browser blocks the tab, which is reported as 0.
EM_JS(int, JsOpen, (const char* url), {
    if (typeof window === 'undefined') return 0;
    var tab = window.open(UTF8ToString(url), '_blank');
    if (!tab) return 0;
    tab.opener = null;  // the opened page gets no handle back on the game's tab
    return 1;
});
EM_JS(int, JsHidden, (), {
    return (typeof document !== 'undefined' && document.hidden) ? 1 : 0;
});

// Takes ownership of a buffer from _malloc, so each one may be passed here only once; null yields
// an empty string.
std::string TakeString(char* text) {
    std::string s = text ? text : "";
    free(text);
    return s;
}

std::function<bool()>& LoopBody() {
    static std::function<bool()> body;  // the one browser loop of the page
    return body;
}

void RunOneFrame() {
    if (!LoopBody()()) emscripten_cancel_main_loop();
}

std::function<void(bool)>& VisibilityHandler() {
    static std::function<void(bool)> handler;
    return handler;
}

// EM_FALSE tells emscripten the event was not consumed.
EM_BOOL VisibilityChanged(int, const EmscriptenVisibilityChangeEvent* event, void*) {
    if (VisibilityHandler()) VisibilityHandler()(event->hidden != 0);
    return EM_FALSE;
}

}  // namespace

// The body must be stored first: with true as its last argument, emscripten_set_main_loop never
// returns here.
void RunFrameLoop(std::function<bool()> frame) {
    LoopBody() = std::move(frame);
    // 0 fps: the browser's own animation frames; true: unwind main() without running destructors,
    // so what main made lives on for the loop.
    emscripten_set_main_loop(RunOneFrame, 0, true);
}

// A failed lookup gives 0 by 0, so callers must allow for an empty size before dividing by it.
glm::vec2 CanvasLayoutSize() {
    double w = 0.0, h = 0.0;
    if (emscripten_get_element_css_size("#canvas", &w, &h) != EMSCRIPTEN_RESULT_SUCCESS) return {0.0f, 0.0f};
    return {static_cast<float>(w), static_cast<float>(h)};
}

double DevicePixelRatio() { return emscripten_get_device_pixel_ratio(); }

// There is one handler slot: a second call replaces the first handler, and an empty function
// silences the event.
void OnVisibilityChange(std::function<void(bool hidden)> handler) {
    VisibilityHandler() = std::move(handler);
    emscripten_set_visibilitychange_callback(nullptr, EM_FALSE, VisibilityChanged);
}

bool PageHidden() { return JsHidden() != 0; }

std::string PageLanguage() { return TakeString(JsLanguage()); }

bool OpenInNewTab(const std::string& url) { return JsOpen(url.c_str()) != 0; }

std::string QueryParameter(const std::string& name) { return TakeString(JsQuery(name.c_str())); }

void FlushSaveFolder() { JsFlushSaves(); }

void ShowLoadingProgress(const std::string& step, double fraction) { JsShowLoading(step.c_str(), fraction); }

void HideLoadingScreen() { JsHideLoading(); }

void PublishStatus(const std::string& json) { JsPublishStatus(json.c_str()); }

void PublishJson(const char* name, const std::string& json) { JsPublishJson(name, json.c_str()); }

double PageMilliseconds() { return emscripten_get_now(); }

}  // namespace eng::web
