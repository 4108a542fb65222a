#pragma once
// Parts of the front-end screens (title, menus) as machine descriptions are written: pictures,
// buttons that call a component, volume sliders and number displays on the screen UI.
#include <array>
#include <functional>
#include <string>

#include "engine/scene/renderers.hpp"
#include "engine/ui/ui_slider.hpp"
#include "game/assets/image_catalog.hpp"
#include "game/machine/machine_desc.hpp"

namespace eng {
class Engine;
}

namespace game::scenes {

// A screen part of the picture's own size times `scale`, showing it.
machine::PartDesc& AddPicture(machine::MachineDesc& d, const std::string& name, const std::string& parent, eng::vec2 position,
                              assets::ImageKey picture, float scale = 1.0f, bool takesTouches = false);
// The same, pressable: `press(names)` gives what a click does, wired once every object exists. A
// picture under a fingertip's size takes touches a little past its edges, over a fingertip's
// square (eng::ui::kFingerUnits) round its middle; lay such buttons out that far apart.
using PressWiring = std::function<std::function<void()>(const machine::Resolver& names)>;
machine::PartDesc& AddButton(machine::MachineDesc& d, const std::string& name, const std::string& parent, eng::vec2 position,
                             assets::ImageKey picture, float scale, PressWiring press);
// A 0..1 slider of the menus: groove, gold fill and knob, taking touches a fingertip tall. `changed(names)` gives what a move does.
using SliderWiring = std::function<std::function<void(float)>(const machine::Resolver& names)>;
void AddVolumeSlider(machine::MachineDesc& d, const std::string& name, const std::string& parent, eng::vec2 position,
                     SliderWiring changed);
// A centred number display of the game's digits at `scale`.
void AddDigits(machine::MachineDesc& d, const std::string& name, const std::string& parent, eng::vec2 position, float scale,
               int32_t value = 0);

}  // namespace game::scenes
