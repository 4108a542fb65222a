#pragma once
// Waiting for a scene's saved state: a rule of a scene's start that the saved state must not undo
// runs after the scene's save component has read the files. It asks only the save component, so
// it sits beside it, below every scene that waits.
#include "engine/sequence/sequence.hpp"

namespace eng {
class Component;
}

namespace game {

// Resumes once the scene's save component has read the files (at once in a scene without one).
// A rule of a scene's start that the saved state must not undo (the title's unlock flags, a smart
// ball table's refill of an empty balance) runs after it.
eng::Task<> WaitForSceneLoad(const eng::Component& of);

}  // namespace game
