#include "game/media/info_manager.hpp"

#include <limits>

#include "engine/scene/game_object.hpp"
#include "engine/ui/ui_image.hpp"
#include "engine/ui/ui_rect.hpp"
#include "game/media/digit_system.hpp"
#include "game/state/facilities.hpp"
#include "game/state/game_context.hpp"

namespace game {

void InfoManager::Start() { StartSequence(MainInfo()); }

eng::Task<> InfoManager::MainInfo() {
    std::deque<int32_t>& info = Ctx(*this).state.info.queue;
    for (;;) {
        while (info.empty()) co_await eng::WaitSeconds(PAUSE_SECONDS);
        const int32_t value = info.front();
        eng::GameObject* mover = Prepare(value);
        info.pop_front();
        if (mover) co_await RunPath(*mover);
        co_await eng::WaitSeconds(PAUSE_SECONDS);
    }
}

eng::GameObject* InfoManager::Prepare(int32_t value) {
    if (value < 0) {
        // -INT_MIN does not exist as an int32; the largest amount stands in for it.
        const int64_t amount = -static_cast<int64_t>(value);
        winDigit->value = amount > std::numeric_limits<int32_t>::max() ? std::numeric_limits<int32_t>::max()
                                                                   : static_cast<int32_t>(amount);
        return winObj;
    }
    // An id without an image is dropped rather than sliding the previous message past again.
    if (static_cast<size_t>(value) >= infoSprite.size()) return nullptr;
    if (auto* image = spriteObj->GetComponent<eng::ui::UiImage>()) {
        image->SetSprite(SpriteOf(value));
        // A scene that makes its banners on demand keeps the picture hidden until there is one.
        image->visible = true;
    }
    return spriteObj;
}

const eng::Sprite& InfoManager::SpriteOf(int32_t id) {
    const size_t i = static_cast<size_t>(id);
    eng::Sprite& sprite = infoSprite[i];
    if (loadSprite && sprite.texture == 0) {
        if (loaded_.size() < infoSprite.size()) loaded_.resize(infoSprite.size(), false);
        if (!loaded_[i]) {
            loaded_[i] = true;
            sprite = loadSprite(id);
        }
    }
    return sprite;
}

eng::Task<> InfoManager::RunPath(eng::GameObject& mover) {
    for (float i = 0.0f; i <= 1.0f; i += SLIDE_STEP) {
        SetX(mover, Facilities::movePos(i, SLIDE_IN_FROM, DRIFT_FROM));
        co_await eng::NextStep();
    }
    for (float i = 0.0f; i <= 1.0f; i += DRIFT_STEP) {
        SetX(mover, Facilities::movePos(i, DRIFT_FROM, DRIFT_TO));
        co_await eng::NextStep();
    }
    for (float i = 0.0f; i <= 1.0f; i += SLIDE_STEP) {
        SetX(mover, Facilities::moveCos(i, DRIFT_TO, SLIDE_OUT_TO));
        co_await eng::NextStep();
    }
}

void InfoManager::SetX(eng::GameObject& mover, float x) {
    mover.SetLocalPosition(eng::vec3(x, 0.0f, 0.0f));
    // Screen elements are placed by their rectangle, not by their transform.
    if (auto* rect = mover.GetComponent<eng::ui::UiRect>()) rect->anchoredPosition = glm::vec2(x, 0.0f);
}

}  // namespace game
