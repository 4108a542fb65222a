/*
 * Steps through a list of cards on one sheet: Open shows the first, Next advances and ends in
 * Close, and ShowPage writes the texts of the current page.
 */
#include "game/frontend/first_run_guide.hpp"

#include "engine/scene/game_object.hpp"
#include "engine/ui/ui_text.hpp"

namespace game {

void FirstRunGuide::Start() {
    if (sheet) sheet->SetActive(false);
    if (wantsToOpen && wantsToOpen()) Open();
}

void FirstRunGuide::Open() {
    // With no cards the guide stays closed, since ShowPage indexes cards without a check.
    if (cards.empty()) return;
    open_ = true;
    page_ = 0;
    if (sheet) sheet->SetActive(true);
    ShowPage();
}

void FirstRunGuide::Next() {
    if (!open_) return;
    // With 3 cards, page_ 2 is the last, so Next closes.
    if (page_ + 1 >= static_cast<int>(cards.size())) {
        Close();
        return;
    }
    ++page_;
    ShowPage();
}

void FirstRunGuide::Close() {
    if (!open_) return;
    open_ = false;
    if (sheet) sheet->SetActive(false);
    if (onClosed) onClosed();
}

void FirstRunGuide::ShowPage() {
    const GuideCard& card = cards[static_cast<size_t>(page_)];
    if (titleText) titleText->text = card.title;
    if (bodyText) bodyText->text = card.body;
    if (pageText) pageText->text = std::to_string(page_ + 1) + " / " + std::to_string(cards.size());
    if (forwardText) forwardText->text = page_ + 1 >= static_cast<int>(cards.size()) ? lastWord : nextWord;
}

}  // namespace game
