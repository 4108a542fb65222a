#include "game/pusher/table_setup.hpp"

#include "engine/core/random.hpp"
#include "game/machine/coin_factory.hpp"
#include "game/pusher/table_layout.hpp"
#include "game/state/game_context.hpp"
#include "game/state/save_format.hpp"
#include "game/state/save_service.hpp"

namespace game {

namespace {

// A hexagonal grid of coin centres over a rectangle, one coin diameter plus a little apart.
void AddLayer(std::vector<TableSetup::CoinPlace>& places, float xMin, float xMax, float zMin, float zMax, float y,
              bool shifted) {
    constexpr float kPitch = 2.0f * table::COIN_RADIUS + 0.03f;
    constexpr float kRowPitch = kPitch * 0.866f;
    int row = 0;
    for (float z = zMin + (shifted ? kRowPitch * 0.5f : 0.0f); z <= zMax; z += kRowPitch, ++row) {
        const float offset = ((row % 2 != 0) != shifted) ? kPitch * 0.5f : 0.0f;
        for (float x = xMin + offset; x <= xMax; x += kPitch) places.push_back({eng::vec3(x, y, z), eng::vec3(0.0f)});
    }
}

}  // namespace

std::vector<TableSetup::CoinPlace> TableSetup::InitialPlaces(int count) {
    using namespace table;
    std::vector<CoinPlace> places;
    const float xMax = FIELD_HALF_WIDTH - COIN_RADIUS - 0.04f;
    const float restOffset = COIN_HALF_THICKNESS + 0.012f;
    // The deck between the back wall and its front edge at the stroke's centre.
    const float deckFront = PUSHER_FRONT_CENTER_Z - COIN_RADIUS - 0.05f;
    const float deckBack = BACK_WALL_FRONT_Z + COIN_RADIUS + 0.05f;
    // The field in front of the pusher's face at its foremost, up to the front edge.
    const float fieldBack = PUSHER_FRONT_CENTER_Z + 0.05f + COIN_RADIUS;
    const float fieldFront = FRONT_EDGE_Z - COIN_RADIUS - 0.15f;
    for (int layer = 0; static_cast<int>(places.size()) < count && layer < 40; ++layer) {
        const float thickness = 2.0f * COIN_HALF_THICKNESS + 0.012f;
        const bool shifted = layer % 2 != 0;
        // Heaps thin out toward the front edge: each layer stops a little further back.
        const float front = fieldFront - 0.45f * static_cast<float>(layer);
        if (layer < 2) AddLayer(places, -xMax, xMax, deckBack, deckFront, DECK_TOP + restOffset + thickness * layer, shifted);
        if (front > fieldBack)
            AddLayer(places, -xMax, xMax, fieldBack, front, FIELD_TOP + restOffset + thickness * layer, shifted);
        else
            AddLayer(places, -xMax, xMax, fieldBack, fieldFront, FIELD_TOP + restOffset + thickness * layer, shifted);
    }
    if (static_cast<int>(places.size()) > count) places.resize(static_cast<size_t>(count));
    return places;
}

bool TableSetup::SavedTableWaits() const {
    if (!yieldsToSavedTable) return false;
    save::SaveService* saves = Ctx(*this).saves;
    const save::SaveFolder* folder = saves ? saves->FolderForReading() : nullptr;
    return folder && folder->Exists(save::FIELD_FILE);
}

void TableSetup::Start() {
    if (SavedTableWaits()) return;
    eng::Random& rng = Rng();
    const CoinFactory* coins = Ctx(*this).coins;
    for (CoinPlace place : InitialPlaces(initialCoins)) {
        // A little disorder, so the heap does not move as one crystal.
        place.position.x += rng.Range(-0.012f, 0.012f);
        place.position.z += rng.Range(-0.012f, 0.012f);
        place.eulerDegrees = eng::vec3(rng.Range(-2.0f, 2.0f), rng.Range(0.0f, 360.0f), rng.Range(-2.0f, 2.0f));
        if (coins)
            coins->Create(Globals::COIN_1_SILVER, place.position, eng::vec3(0.0f), place.eulerDegrees,
                          Globals::LAYER_DEFAULT, CoinSource::Initial);
    }
}

}  // namespace game
