/*
 * Keeps the on-screen icon column in step with the lottery queue through one endless sequence.
 * That sequence polls a redraw flag and awaits a full rebuild before it looks again, so two
 * rebuilds started by it never overlap. Within a rebuild each icon fades or pops in a sequence of
 * its own, which the rebuild starts but does not await; fixed waits separate the stages instead.
 * Since icons can vanish between steps, they are carried across waits as ids and looked up again.
 */
#include "game/lottery/lottery_queue_display.hpp"

#include <vector>

#include "engine/scene/game_object.hpp"
#include "engine/scene/scene.hpp"
#include "engine/ui/ui_image.hpp"
#include "engine/ui/ui_rect.hpp"
#include "game/state/facilities.hpp"
#include "game/state/game_context.hpp"

namespace game {

namespace {

void Pose(eng::GameObject& icon, float scale, float alpha) {
    icon.SetLocalScale(eng::vec3(scale, scale, 1.0f));
    if (auto* image = icon.GetComponent<eng::ui::UiImage>()) image->color = eng::vec4(1.0f, 1.0f, 1.0f, alpha);
}

}  // namespace

int LottaryBuf::IconIndex(LotteryKind kind) {
    if (kind == LotteryKind::SQUARE_JPC) return 2;
    if (kind == LotteryKind::BIG_JPC) return 1;
    return 0;
}

void LottaryBuf::Start() { StartSequence(LottaryBufChecker()); }

eng::Task<> LottaryBuf::LottaryBufChecker() {
    for (;;) {
        if (Ctx(*this).state.globals.canLottaryBufUpdate) {
            // Cleared before the rebuild, not after: a change to the queue while icons are moving
            // raises the flag again and is then picked up by the next poll instead of being lost.
            Ctx(*this).state.globals.canLottaryBufUpdate = false;
            co_await UpdateLottaryBuf();
        }
        co_await eng::WaitSeconds(POLL_SECONDS);
    }
}

eng::Task<> LottaryBuf::UpdateLottaryBuf() {
    ++rebuilds;
    eng::GameObject& column = Object();
    // Ids, not pointers: the children change while the fades run.
    std::vector<uint64_t> old;
    for (eng::GameObject* icon : column.Children())
        if (!icon->IsDestroyed()) old.push_back(icon->Id());
    for (uint64_t id : old) {
        StartSequence(DeleteLottaryBuf(id));
        co_await eng::WaitSeconds(ICON_GAP_SECONDS);
    }
    co_await eng::WaitSeconds(SETTLE_SECONDS);
    // Most fades destroy their own icon; this sweep removes whatever is left, so that no old icon
    // shares the column with the new ones.
    for (uint64_t id : old)
        if (eng::GameObject* icon = GetScene().ObjectById(id)) GetScene().Destroy(*icon);

    const size_t length = Ctx(*this).state.globals.GetLottaryAll().size();
    // Counts down without the unsigned index passing zero: a length of 3 gives 2, 1, 0, so the
    // next lottery to run pops in last. An empty queue skips the loop.
    for (size_t k = length; k-- > 0;) {
        // The live queue may have shrunk meanwhile; the removal raised the flag again, so the next
        // rebuild shows the right column.
        const auto& queue = Ctx(*this).state.globals.GetLottaryAll();
        if (k < queue.size()) StartSequence(CreateLottaryBuf(queue[k], static_cast<int32_t>(k)));
        co_await eng::WaitSeconds(ICON_GAP_SECONDS);
    }
    co_await eng::WaitSeconds(SETTLE_SECONDS);
}

eng::Task<> LottaryBuf::CreateLottaryBuf(LotteryKind lot, int32_t index) {
    if (!lottaryPrefab) co_return;
    eng::GameObject& icon = GetScene().Instantiate(*lottaryPrefab, &Object());
    const uint64_t id = icon.Id();
    if (auto* image = icon.GetComponent<eng::ui::UiImage>())
        image->SetSprite(lottarySprite[static_cast<size_t>(IconIndex(lot))]);
    // Row 0 sits at the prefab's parent anchor and index 2 lies at y -256.
    if (auto* rect = icon.GetComponent<eng::ui::UiRect>())
        rect->anchoredPosition = eng::vec2(0.0f, -ICON_SPACING * static_cast<float>(index));
    for (float t = 0.0f; t <= 1.0f; t += ANIMATION_STEP) {
        eng::GameObject* live = GetScene().ObjectById(id);
        if (!live) co_return;
        Pose(*live, Facilities::moveCos(t, 0.0f, 1.0f), t);
        co_await eng::NextStep();
    }
}

eng::Task<> LottaryBuf::DeleteLottaryBuf(uint64_t iconId) {
    for (float t = 0.0f; t <= 1.0f; t += ANIMATION_STEP) {
        eng::GameObject* icon = GetScene().ObjectById(iconId);
        if (!icon) co_return;
        Pose(*icon, Facilities::moveCos(t, 1.0f, 2.0f), 1.0f - t);
        co_await eng::NextStep();
    }
    if (eng::GameObject* icon = GetScene().ObjectById(iconId)) GetScene().Destroy(*icon);
}

}  // namespace game
