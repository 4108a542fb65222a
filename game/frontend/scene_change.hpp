#pragma once
// Every scene change goes through the title, and every scene saves before it goes: the title and a
// smart ball table the balance and the unlock flags, the pusher all three files.
#include <string>

namespace eng {
class Component;
}

namespace game {

enum class SaveBeforeLeaving { Coin, All };

// Saves through the scene's save component (when it has one, and once it has loaded: a scene left
// in its first frames leaves the files as they were), then loads `scene` at the end of
// the frame. A scene that is not registered is not left for: false, nothing saved.
bool LeaveSceneFor(const eng::Component& from, const std::string& scene, SaveBeforeLeaving save);

}  // namespace game
