#pragma once
// The guide: a few cards that say how the pusher plays, over a sheet that keeps touches off the
// table while it shows. It opens by itself on the player's first visit (when the scene asks) and
// from the menu at any time; NEXT turns the cards, SKIP or the last card's button closes it, and
// closing it remembers that it was seen (see guide_seen.hpp).
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/scene/component.hpp"

namespace eng {
class GameObject;
namespace ui {
class UiText;
}
}  // namespace eng

namespace game {

struct GuideCard {
    std::string title;
    std::string body;  // lines broken with '\n'
};

class FirstRunGuide : public eng::ComponentOf<FirstRunGuide> {
public:
    static constexpr const char* OBJECT_NAME = "Guide";

    // Scene data.
    std::vector<GuideCard> cards;
    std::string nextWord, lastWord;      // the forward button on a middle card and on the last
    eng::GameObject* sheet = nullptr;    // everything the guide shows; inactive while closed
    eng::ui::UiText* titleText = nullptr;
    eng::ui::UiText* bodyText = nullptr;
    eng::ui::UiText* pageText = nullptr;
    eng::ui::UiText* forwardText = nullptr;
    // Whether it opens when the scene starts, and what closing it records.
    std::function<bool()> wantsToOpen;
    std::function<void()> onClosed;

    void Start() override;

    void Open();
    void Next();   // the next card, or close after the last
    void Close();  // SKIP, or past the last card

    bool IsOpen() const { return open_; }
    int Page() const { return page_; }

private:
    bool open_ = false;
    int page_ = 0;
    void ShowPage();
};

}  // namespace game
