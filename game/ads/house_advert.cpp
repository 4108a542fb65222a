#include "game/ads/house_advert.hpp"

#include "engine/engine.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/scene.hpp"
#include "engine/ui/touch_targets.hpp"
#include "engine/ui/ui_button.hpp"
#include "engine/ui/ui_image.hpp"
#include "engine/ui/ui_rect.hpp"
#include "game/ads/house_advert_clip.hpp"
#include "game/assets/scene_art.hpp"
#include "game/media/player_language.hpp"

namespace game::ads {

namespace {

using eng::GameObject;
using eng::vec2;
using eng::vec4;
namespace ui = eng::ui;

// Positions count from the parent's zero corner because the anchor is zero, so a shot's children
// use coordinates inside its own 1080 x 900 box. UiRect takes the size before the centre, the
// reverse of this function.
GameObject& Element(eng::Scene& scene, const char* name, GameObject* parent, vec2 center, vec2 size) {
    GameObject& o = scene.CreateObject(name, parent);
    auto& rect = o.AddComponent<ui::UiRect>(size, center);
    rect.SetAnchor(vec2(0.0f));
    return o;
}

// Touches are off unless asked for: only the backdrop and the close button take them, so the other
// pictures let a touch through to the backdrop.
ui::UiImage& Picture(GameObject& o, const eng::Sprite& sprite, bool takesTouches = false) {
    auto& image = o.AddComponent<ui::UiImage>();
    image.SetSprite(sprite);
    image.raycastTarget = takesTouches;
    return image;
}

vec2 PixelSize(assets::ImageKey key, float scale = 1.0f) {
    const assets::ImageSize s = assets::SizeOf(key);
    return vec2(static_cast<float>(s.width), static_cast<float>(s.height)) * scale;
}

// The clip's objects, over everything else of the scene (made last, drawn last); the backdrop
// takes every touch so the table below cannot be played while the advert runs.
HouseAdvertClip& BuildClip(eng::Scene& scene, bool japanese) {
    eng::Engine& engine = scene.GetEngine();
    auto image = [&engine](assets::ImageKey key) { return scenes::SharedImage(engine, key); };

    GameObject& root = scene.CreateObject(HouseAdvertProvider::CLIP_OBJECT);
    root.AddComponent<ui::UiRect>().Stretch();
    Picture(root, image(assets::Key(assets::TitleImage::Background)), true);

    const auto hint = assets::Key(assets::AdvertImage::WatchHint, japanese);
    Picture(Element(scene, "Hint", &root, vec2(540.0f, 1660.0f), PixelSize(hint)), image(hint));

    // Shot 1: three sevens line up on the slot.
    GameObject& slot = Element(scene, "SlotShot", &root, vec2(540.0f, 1000.0f), vec2(1080.0f, 900.0f));
    for (int i = 0; i < 3; ++i) {
        const assets::ImageKey seven{assets::ImageSet::CardFace, 7};
        GameObject& card = Element(scene, "Card", &slot, vec2(230.0f + 310.0f * static_cast<float>(i), 520.0f), PixelSize(seven));
        Picture(card, image(seven));
    }
    const auto slotCaption = assets::Key(assets::AdvertImage::SlotCaption, japanese);
    Picture(Element(scene, "Caption", &slot, vec2(540.0f, 140.0f), PixelSize(slotCaption)), image(slotCaption));

    // Shot 2: the bingo card.
    GameObject& bingo = Element(scene, "BingoShot", &root, vec2(540.0f, 1000.0f), vec2(1080.0f, 900.0f));
    const assets::ImageKey card{assets::ImageSet::BingoCard, 0};
    Picture(Element(scene, "Card", &bingo, vec2(540.0f, 520.0f), PixelSize(card, 1.2f)), image(card));
    const auto bingoCaption = assets::Key(assets::AdvertImage::BingoCaption, japanese);
    Picture(Element(scene, "Caption", &bingo, vec2(540.0f, 140.0f), PixelSize(bingoCaption)), image(bingoCaption));

    // Shot 3: the big jackpot in its flare.
    GameObject& jackpot = Element(scene, "JackpotShot", &root, vec2(540.0f, 1000.0f), vec2(1080.0f, 900.0f));
    const assets::ImageKey flare{assets::ImageSet::JackpotFlare, 0};
    Picture(Element(scene, "Flare", &jackpot, vec2(540.0f, 520.0f), PixelSize(flare)), image(flare));
    const assets::ImageKey title{assets::ImageSet::JackpotTitle, 1};
    Picture(Element(scene, "Title", &jackpot, vec2(540.0f, 520.0f), PixelSize(title, 0.95f)), image(title));
    const auto jackpotCaption = assets::Key(assets::AdvertImage::JackpotCaption, japanese);
    Picture(Element(scene, "Caption", &jackpot, vec2(540.0f, 140.0f), PixelSize(jackpotCaption)), image(jackpotCaption));

    // The end card: what watching earned, a fever, in the banner the table shows when a fever
    // starts, over "fever ready". It replaces the shots, so the clip does not end on a jackpot it
    // never grants.
    GameObject& endCard = Element(scene, "RewardCard", &root, vec2(540.0f, 1000.0f), vec2(1080.0f, 900.0f));
    const assets::ImageKey fever{assets::ImageSet::InfoMessage, 18};
    Picture(Element(scene, "Fever", &endCard, vec2(540.0f, 560.0f), PixelSize(fever)), image(fever));
    const auto reward = assets::Key(assets::AdvertImage::RewardBanner, japanese);
    Picture(Element(scene, "RewardBanner", &endCard, vec2(540.0f, 200.0f), PixelSize(reward)), image(reward));
    endCard.SetActive(false);

    // The progress bar: a groove and a gold fill growing from its left end.
    GameObject& track = Element(scene, "Progress", &root, vec2(540.0f, 300.0f), vec2(900.0f, 56.0f));
    Picture(track, image(assets::Key(assets::ButtonImage::SliderTrack)));
    GameObject& fill = scene.CreateObject("Fill", &track);
    auto& fillRect = fill.AddComponent<ui::UiRect>();
    fillRect.anchorMin = vec2(0.0f, 0.0f);
    fillRect.anchorMax = vec2(0.0f, 1.0f);
    fillRect.pivot = vec2(0.0f, 0.5f);
    fillRect.size = vec2(0.0f, -24.0f);
    auto& fillImage = fill.AddComponent<ui::UiImage>(0, vec4(1.0f, 0.81f, 0.2f, 1.0f));
    fillImage.raycastTarget = false;

    auto& clip = root.AddComponent<HouseAdvertClip>();
    clip.progressFill = &fillRect;
    clip.shots[0] = &slot;
    clip.shots[1] = &bingo;
    clip.shots[2] = &jackpot;
    clip.rewardCard = &endCard;

    const auto close = assets::Key(assets::ButtonImage::Close);
    GameObject& closeButton = Element(scene, HouseAdvertProvider::CLOSE_OBJECT, &root, vec2(990.0f, 1830.0f), vec2(ui::kFingerUnits));
    Picture(closeButton, image(close), true);
    HouseAdvertClip* playing = &clip;
    closeButton.AddComponent<ui::UiButton>().onClick = [playing] { playing->Close(); };
    return clip;
}

class HouseAdvert final : public RewardedAdvert {
public:
    // The handler set exists from the start, so Load or Show before Subscribe finds empty handlers
    // instead of a null pointer.
    explicit HouseAdvert(eng::Scene& stage) : stage_(stage), events_(std::make_shared<RewardedAdvertEvents>()) {}
    ~HouseAdvert() override {
        // A clip still on screen keeps playing but tells nobody: this advert and its handlers go.
        events_.reset();
    }

    // Assigns into the existing set instead of replacing the pointer, so a clip already playing,
    // which watches that same set, calls the new handlers.
    void Subscribe(RewardedAdvertEvents events) override { *events_ = std::move(events); }

    // Nothing to fetch: the clip is made from the game's own pictures.
    void Load(const AdvertRequest&) override {
        // Set before the callback, so a handler may call Show at once. Nothing clears it again,
        // which is what makes the advert replayable.
        loaded_ = true;
        if (events_->loaded) events_->loaded();
    }

    // Replayable, except while a clip of it is already on the screen.
    bool IsLoaded() const override { return loaded_ && !Playing(); }

    void Show() override {
        if (!IsLoaded()) {
            if (events_->failedToShow) events_->failedToShow(loaded_ ? "The advert is already showing" : "The advert is not loaded");
            return;
        }
        if (events_->opening) events_->opening();
        HouseAdvertClip& clip = BuildClip(stage_, PlayerReadsJapanese(stage_));
        clip.events = events_;
        clip.seconds = HouseAdvertProvider::CLIP_SECONDS;
        // Kept as an id, since a pointer would dangle once the clip has destroyed its object.
        clipObject_ = clip.Object().Id();
    }

private:
    // Zero means no clip has been shown yet; once a clip is closed its id no longer finds an
    // object, and Show is allowed again.
    bool Playing() const {
        GameObject* clip = clipObject_ ? stage_.ObjectById(clipObject_) : nullptr;
        return clip && clip->GetComponent<HouseAdvertClip>();
    }

    eng::Scene& stage_;
    std::shared_ptr<RewardedAdvertEvents> events_;
    bool loaded_ = false;
    uint64_t clipObject_ = 0;
};

}  // namespace

// The ad-unit id is ignored, so every id gets the same clip. The advert keeps a reference to the
// stage, which therefore has to outlive it.
std::unique_ptr<RewardedAdvert> HouseAdvertProvider::CreateRewardedAdvert(const std::string&, eng::Scene& stage) {
    return std::make_unique<HouseAdvert>(stage);
}

}  // namespace game::ads
