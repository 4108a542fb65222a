#pragma once
// What a scene change asks of the scene's save component: the title and a smart ball table save
// the balance and the unlock flags before they leave, the pusher saves all three files. The save
// component puts itself into the scene's context while it lives (GameContext::saves); a scene
// without one leaves nothing to save and the change goes ahead.
namespace game {

class SceneSaves {
public:
    virtual ~SceneSaves() = default;
    // "/SubData.dat": the balance and the unlock flags.
    virtual void SaveCoin() = 0;
    // All three files; `isField` changes nothing written (every caller passes false).
    virtual void SaveAll(bool isField) = 0;
    // The scene's files were read: until then a save would write a state that was never restored
    // and replace the player's progress, so the saves above do nothing before it.
    virtual bool HasLoaded() const { return true; }
    // Called once before the scene change's save: settles what the scene still owes the player
    // (won balls not yet credited), and makes that save the scene's last.
    virtual void PrepareToLeave() {}
};

}  // namespace game
