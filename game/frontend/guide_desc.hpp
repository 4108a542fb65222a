#pragma once
// The first-run guide's cards and controls, in the player's language (see
// game/frontend/first_run_guide.hpp). Built last in its scene, so it lies over everything.
#include <vector>

#include "game/frontend/first_run_guide.hpp"
#include "game/machine/machine_desc.hpp"

namespace game {

struct GameSession;

std::vector<GuideCard> GuideCards(bool japanese);

// `openOnStart`: open on the first visit, judged by the guide's file in the save folder (with no
// save folder it opens every time, as nothing can be remembered).
machine::MachineDesc GuideDesc(GameSession& session, bool japanese, bool openOnStart);

// The guide of the scene `from` is in, if it has one.
FirstRunGuide* FindGuide(const eng::GameObject& from);

}  // namespace game
