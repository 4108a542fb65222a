#pragma once
// What the application keeps for the whole run, across every scene: the game's state, the event
// log and the saves. The application (or a test, or a bench) makes one and hands it to the scenes
// it registers; each scene's context refers to it.
#include "game/state/event_log.hpp"
#include "game/state/game_settings.hpp"
#include "game/state/game_state.hpp"
#include "game/state/save_service.hpp"

namespace game {

namespace ads {
class AdvertProvider;
}

struct GameSession {
    GameState state;
    EventLog events;
    // Off (no folder) unless the application opens one: tests and studies play without saving.
    save::SaveService saves;
    GameSettings settings;
    // Where rewarded adverts come from; null: the house advert, made by the game itself. A
    // provider set here must outlive every scene.
    ads::AdvertProvider* adverts = nullptr;
};

}  // namespace game
