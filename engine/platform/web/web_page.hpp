#pragma once
// What the game needs of the page it runs in: the browser's frame loop, the canvas's layout size
// and pixel ratio, the tab's visibility, the page's loading screen and a status object that tests
// (and the page itself) read. Only this folder talks to the browser.
#include <functional>
#include <string>

#include <glm/glm.hpp>

namespace eng::web {

// Hands `frame` to the browser's animation-frame loop; it runs until `frame` returns false. Does not
// return to the caller (the browser owns the loop from here).
void RunFrameLoop(std::function<bool()> frame);

// The canvas's size in CSS pixels and the screen's pixel ratio.
glm::vec2 CanvasLayoutSize();
double DevicePixelRatio();

// Called with true when the tab is hidden (another tab, the phone's home screen, a locked screen)
// and false when it shows again.
void OnVisibilityChange(std::function<void(bool hidden)> handler);
bool PageHidden();

// The page's first language tag ("ja-JP"), and opening a link in a new tab.
std::string PageLanguage();
bool OpenInNewTab(const std::string& url);
// A query parameter of the page's address ("coins" in "?coins=800"), or empty.
std::string QueryParameter(const std::string& name);

// Copies the save folder to IndexedDB in the background.
void FlushSaveFolder();

// The loading screen: a step's name and the share done, then gone once the first frame is drawn.
void ShowLoadingProgress(const std::string& step, double fraction);
void HideLoadingScreen();

// Replaces the page's `window.ccStatus` with the object in `json`.
void PublishStatus(const std::string& json);
// Sets `window[name]` to the object in `json`.
void PublishJson(const char* name, const std::string& json);
// Milliseconds since the page's navigation started (performance.now()).
double PageMilliseconds();

}  // namespace eng::web
