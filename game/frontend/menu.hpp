#pragma once
// The pusher scene's slide-in menu: music and effect volume, the movie button (a rewarded advert
// for a guaranteed fever), the loyal-mode button (the next draw outside the special mode gives the
// seven), the privacy policy, and the way back to the title, which saves all three files first.
// Its pictures follow the player's language: the scene gives the Japanese ones, `englishSprite`
// the English ones, index by index.
#include <array>
#include <vector>

#include "engine/scene/component.hpp"
#include "engine/scene/renderers.hpp"

namespace eng::ui {
class UiButton;
class UiImage;
class UiRect;
class UiSlider;
}  // namespace eng::ui

namespace game {

class FeverAdvert;

class Menu : public eng::ComponentOf<Menu> {
public:
    static constexpr int MOVIE_IMAGE = 0;
    static constexpr int LOYAL_IMAGE = 1;
    static constexpr int AD_CHECKS = 100;  // frames the movie button watches for a failed request

    // --- Scene settings -----------------------------------------------------------------------
    std::vector<eng::Sprite> englishSprite;       // by menuImage index
    std::vector<eng::ui::UiImage*> menuImage;     // 0 the movie button, 1 the loyal-mode button
    eng::Sprite notMovieSprite;                   // on the movie button after a failed request
    // The loyal-mode button's pictures: [japanese][armed].
    std::array<std::array<eng::Sprite, 2>, 2> loyalSprite{};
    eng::ui::UiButton* loyalButton = nullptr;
    eng::ui::UiSlider* bgmSlider = nullptr;
    eng::ui::UiSlider* seSlider = nullptr;
    FeverAdvert* feverAdvert = nullptr;
    std::string privacyUrl;

    // --- State --------------------------------------------------------------------------------
    bool isOpen = false;
    eng::SequenceHandle adCol;

    void ClickMenu();
    void CheckLanguage();
    void OnLoyalMode();
    void OnMoveAd();
    void OpenURL();
    void BGMChanged();
    void SEChanged();
    void BackToTitle();

    eng::Task<> ShowMenu();
    eng::Task<> ShowMoveAd();
    void Start() override;

private:
    eng::ui::UiRect& Panel() const;
};

// The smart ball tables' smaller menu: the two volumes and the way back to the title, which saves
// the balance and the unlock flags first.
class Menu2 : public eng::ComponentOf<Menu2> {
public:
    eng::ui::UiSlider* bgmSlider = nullptr;
    eng::ui::UiSlider* seSlider = nullptr;
    bool isOpen = false;

    void ClickMenu();
    // Only stores the music volume: a smart ball table's music picks it up when it next starts.
    void BGMChanged();
    void SEChanged();
    void BackToTitle();

    eng::Task<> ShowMenu();
};

}  // namespace game
