// coin-carnival in a phone's browser: the desktop host's SDL window on the page's canvas (WebGL2),
// OpenAL on Web Audio, saves in IndexedDB. The browser owns the frame loop; this file keeps the
// phone's habits: the canvas drawn at a capped pixel ratio, the game paused and saved while the tab
// is hidden, the loading screen until the first frame, and the status object for tests.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include <emscripten.h>

#include "app/desktop_host.hpp"
#include "app/web/web_status.hpp"
#include "engine/engine.hpp"
#include "engine/platform/canvas_size.hpp"
#include "engine/platform/device.hpp"
#include "engine/platform/web/web_device.hpp"
#include "engine/platform/web/web_page.hpp"
#include "engine/platform/window.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/scene.hpp"
#include "engine/ui/canvas_mapping.hpp"
#include "engine/ui/touch_targets.hpp"
#include "game/machine/coin_ledger.hpp"
#include "game/scenes/main_game_scene.hpp"
#include "game/scenes/scene_registry.hpp"
#include "game/state/game_session.hpp"
#include "game/state/save_service.hpp"

namespace {

constexpr const char* TITLE_SCENE = "Title";
constexpr double STATUS_EVERY_MS = 250.0;

// Frame and step figures over a window of about a second, for the status object.
struct FrameMeter {
    double windowStart = 0.0;
    int frames = 0;
    uint64_t steps = 0;
    double frameSeconds = 0.0;  // CPU time of whole frames (input, steps, building, drawing)
    double stepSeconds = 0.0;   // the part of it in the engine's Frame(), which runs the steps
    double fps = 0.0, stepMs = 0.0, frameMs = 0.0;

    void Add(double now, uint64_t ranSteps, double wholeFrameSeconds, double engineSeconds) {
        if (frames == 0 && windowStart == 0.0) windowStart = now;
        ++frames;
        steps += ranSteps;
        stepSeconds += engineSeconds;
        frameSeconds += wholeFrameSeconds;
        const double span = now - windowStart;
        if (span < 1000.0) return;
        fps = frames * 1000.0 / span;
        stepMs = steps ? stepSeconds * 1000.0 / static_cast<double>(steps) : 0.0;
        frameMs = frameSeconds * 1000.0 / frames;
        windowStart = now;
        frames = 0;
        steps = 0;
        stepSeconds = frameSeconds = 0.0;
    }
};

class WebGame {
public:
    bool Frame() {
        if (!host_) return Open();
        if (engine().Paused()) return true;  // browsers stop animation frames on hidden tabs anyway
        FitCanvas();
        const double start = eng::web::PageMilliseconds();
        const uint64_t stepsBefore = engine().GetClock().step;
        const bool running = host_->Tick();
        const double end = eng::web::PageMilliseconds();
        // Tick() is input, Frame(), audio and drawing; the engine's part is timed by the steps run.
        meter_.Add(end, engine().GetClock().step - stepsBefore, (end - start) / 1000.0, host_->LastEngineSeconds());
        if (!status_.ready) {
            status_.ready = true;
            status_.firstFrameMs = end;
            eng::web::HideLoadingScreen();
            const app::StartupTimes& t = host_->Startup();
            std::fprintf(stderr,
                         "coin-carnival: first frame %.0f ms after navigation (window %.0f, audio %.0f, fonts %.0f, "
                         "scene %.0f, first frame %.0f ms)\n",
                         end, t.window * 1000.0, t.audio * 1000.0, t.fonts * 1000.0, t.scene * 1000.0,
                         t.firstFrame * 1000.0);
        }
        if (end - lastStatus_ >= STATUS_EVERY_MS) {
            Publish();
            lastStatus_ = end;
        }
        return running;
    }

    // Why the page is away from the player; the game pauses while any holds.
    enum AwayReason : unsigned {
        kHidden = 1,    // another tab, the phone's home screen, a locked screen
        kSideways = 2,  // a phone on its side: the page covers the game and asks to turn it back
        kLeaving = 4,   // closed, reloaded or navigated away (it may return from the back-forward cache)
    };

    // A hidden tab may be closed without warning (phones end background tabs), and a page being
    // left gets no second chance: pausing saves (OnApplicationPause), and the save folder goes to
    // IndexedDB before the page sleeps.
    void SetAway(unsigned reason, bool on) {
        if (!host_) return;
        const bool wasAway = away_ != 0;
        away_ = on ? (away_ | reason) : (away_ & ~reason);
        status_.away = static_cast<int>(away_);
        if (wasAway != (away_ != 0)) {
            engine().Pause(away_ != 0);
            if (away_ != 0) ++status_.pauses;
        }
        if (away_ != 0) host_->Device().PersistData();
        status_.paused = away_ != 0;
        Publish();
    }

private:
    eng::Engine& engine() { return host_->GetEngine(); }

    // The first animation frame paints the loading screen's last step; the second builds the game.
    bool Open() {
        if (!shownBuilding_) {
            eng::web::ShowLoadingProgress("Setting up the table", 0.9);
            shownBuilding_ = true;
            return true;
        }
        app::HostOptions options;
        options.highDpi = false;  // FitCanvas sizes the drawable at a capped pixel ratio
        options.seed = std::strtoull(eng::web::QueryParameter("seed").c_str(), nullptr, 10);
        options.mute = eng::web::QueryParameter("mute") == "1";
        options.makeDevice = [] { return eng::web::CreateWebDevice(); };
        options.window = eng::CanvasDrawableSize(eng::web::CanvasLayoutSize(), eng::web::DevicePixelRatio());

        // A table with a given heap (`?coins=800`) is for measuring; normal play keeps the saved one.
        const std::string coins = eng::web::QueryParameter("coins");
        game::MainGameOptions table;
        // The address is outside input: a heap is kept between none and what the bench tables use.
        constexpr long kMostCoins = 2000;
        if (!coins.empty()) table.initialCoins = static_cast<int>(std::clamp(std::strtol(coins.c_str(), nullptr, 10), 0L, kMostCoins));
        game::GameSession* session = &session_;
        const auto registerScenes = [session, table, measuring = !coins.empty()](eng::Engine& engine) {
            // The page's IndexedDB folder; a measuring table leaves the player's saves alone.
            if (!measuring) game::save::OpenSaveDirectoryAndSay(session->saves, engine.Device().DataDirectory(), stderr);
            game::RegisterScenes(engine, *session);
            if (measuring)
                engine.RegisterScene(game::MAIN_GAME_SCENE, [session, table](eng::Scene& s) {
                    game::BuildMainGameScene(s, *session, table);
                });
        };
        host_ = std::make_unique<app::DesktopHost>();
        std::string error;
        // The game opens on its title; until it has one, on the pusher table.
        options.fallbackScene = game::MAIN_GAME_SCENE;
        const std::string asked = eng::web::QueryParameter("scene");
        if (!host_->Open(options, registerScenes, asked.empty() ? TITLE_SCENE : asked, error)) {
            eng::web::ShowLoadingProgress("Cannot start: " + error, 0.0);
            return false;
        }
        status_.hasTitle = engine().HasScene(TITLE_SCENE);
        eng::web::OnVisibilityChange([this](bool hidden) { SetAway(kHidden, hidden); });
        if (eng::web::PageHidden()) SetAway(kHidden, true);
        return true;
    }

    void FitCanvas() {
        const double ratio = eng::web::DevicePixelRatio();
        const glm::ivec2 want = eng::CanvasDrawableSize(eng::web::CanvasLayoutSize(), ratio);
        status_.pixelRatio = ratio;
        if (want == drawable_) return;
        host_->GetWindow().Resize(want);
        drawable_ = want;
    }

    void Publish() {
        eng::Engine& e = engine();
        const game::GameState& state = session_.state;
        status_.scene = e.CurrentScene() ? e.CurrentScene()->Name() : "";
        status_.balance = state.wallet.Balance();
        status_.coinsOwed = 0;
        for (int32_t owed : state.globals.win) status_.coinsOwed += owed;
        status_.coinsOnTable = e.CurrentScene() ? game::CoinLedger::CountOnTable(*e.CurrentScene()) : 0;
        if (const game::CoinLedger* ledger = e.CurrentScene() ? game::CoinLedger::Of(*e.CurrentScene()) : nullptr) {
            const game::CoinLedger::Counts& counts = ledger->GetCounts();
            status_.coinsDropped = counts.Created();
            status_.coinsWon = counts.credited;
            status_.coinsLost = counts.Lost();
        }
        status_.frames = static_cast<uint64_t>(host_->FramesDrawn());
        status_.steps = e.GetClock().step;
        status_.fps = meter_.fps;
        status_.stepMs = meter_.stepMs;
        status_.frameMs = meter_.frameMs;
        status_.drawableWidth = drawable_.x;
        status_.drawableHeight = drawable_.y;
        status_.smallestButtonCss = e.CurrentScene() ? SmallestButtonCss(*e.CurrentScene()) : 0.0;
        eng::web::PublishStatus(app::web::StatusJson(status_));
    }

    // CSS px per canvas unit on this screen: the canvas fits the drawable, which is the page's
    // canvas element at the capped pixel ratio.
    double CssPerUnit() const {
        const glm::vec2 layout = eng::web::CanvasLayoutSize();
        if (layout.x <= 0.0f || drawable_.x <= 0) return 0.0;
        const eng::ui::CanvasMapping mapping = eng::ui::CanvasMapping::Fit(glm::vec2(drawable_));
        return mapping.scale * layout.x / static_cast<double>(drawable_.x);
    }

    // The shorter side, in CSS pixels, of the smallest control a finger can press now: a phone's
    // touch target should be 44 px at least.
    double SmallestButtonCss(const eng::Scene& scene) const {
        const double cssPerUnit = CssPerUnit();
        double smallest = 0.0;
        for (const eng::ui::TouchTarget& t : eng::ui::TouchTargets(scene)) {
            if (!t.shown || !t.interactable) continue;
            const double side = std::min(t.Size().x, t.Size().y) * cssPerUnit;
            if (side > 0.0 && (smallest == 0.0 || side < smallest)) smallest = side;
        }
        return smallest;
    }

public:
    // Every control of the scene as this screen shows it, for window.ccTouchTargets.
    void PublishTouchTargets() {
        if (!host_ || !engine().CurrentScene()) return;
        const eng::Scene& scene = *engine().CurrentScene();
        const double cssPerUnit = CssPerUnit();
        std::vector<app::web::TouchTargetRow> rows;
        for (const eng::ui::TouchTarget& t : eng::ui::TouchTargets(scene)) {
            app::web::TouchTargetRow row;
            row.name = t.object->Name();
            row.widthCss = t.Size().x * cssPerUnit;
            row.heightCss = t.Size().y * cssPerUnit;
            row.minX = t.min.x;
            row.minY = t.min.y;
            row.maxX = t.max.x;
            row.maxY = t.max.y;
            row.shown = t.shown;
            row.interactable = t.interactable;
            rows.push_back(row);
        }
        eng::web::PublishJson("ccTouchTargets", app::web::TouchTargetsJson(scene.Name(), cssPerUnit, rows));
    }

private:
    // Declared before the host, so the state outlives every scene the host's engine holds.
    game::GameSession session_;
    std::unique_ptr<app::DesktopHost> host_;
    app::web::WebStatus status_;
    FrameMeter meter_;
    glm::ivec2 drawable_{0, 0};
    double lastStatus_ = 0.0;
    bool shownBuilding_ = false;
    unsigned away_ = 0;
};

WebGame* thePage = nullptr;  // the one game of the page, for the page's script to call

}  // namespace

// The page's script (shell/pre.js) tells the game of what the browser tells only the page: a phone
// turned on its side, the page being left or coming back.
extern "C" EMSCRIPTEN_KEEPALIVE void cc_page_away(int sideways, int leaving) {
    if (!thePage) return;
    thePage->SetAway(WebGame::kSideways, sideways != 0);
    thePage->SetAway(WebGame::kLeaving, leaving != 0);
}

// The browser test asks for the scene's controls as the screen shows them now
// (window.ccTouchTargets); the page never needs them, so they are not part of every status.
extern "C" EMSCRIPTEN_KEEPALIVE void cc_touch_targets() {
    if (thePage) thePage->PublishTouchTargets();
}

int main() {
    // The browser keeps calling the loop after main() has returned: the game lives on the heap.
    auto* game = new WebGame();
    thePage = game;
    eng::web::RunFrameLoop([game] { return game->Frame(); });
    return 0;
}
