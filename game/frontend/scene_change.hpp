#pragma once
// Every scene change goes through the title, and every scene saves before it goes: the title and a
// smart ball table the balance and the unlock flags, the pusher all three files.
#include <string>

#include "engine/sequence/sequence.hpp"

namespace eng {
class Component;
}

namespace game {

enum class SaveBeforeLeaving { Coin, All };

// Saves through the scene's save component (when it has one, and once it has loaded: a scene left
// in its first frames leaves the files as they were), then loads `scene` at the end of
// the frame. A scene that is not registered is not left for: false, nothing saved.
bool LeaveSceneFor(const eng::Component& from, const std::string& scene, SaveBeforeLeaving save);

// Resumes once the scene's save component has read the files (at once in a scene without one).
// A rule of a scene's start that the saved state must not undo (the title's unlock flags, a smart
// ball table's refill of an empty balance) runs after it.
eng::Task<> WaitForSceneLoad(const eng::Component& of);

}  // namespace game
