#pragma once
// Pieces both jackpot-chance machines are made of: their paint, their glass and a part under a
// parent. The glass differs only in how much of it shows.
#include <string>
#include <utility>

#include "game/machine/machine_desc.hpp"
#include "game/machine/machine_parts.hpp"

namespace game::jpc_parts {

// The machines' paint: a little more sheen than the table's by default.
inline eng::render::Material Look(eng::vec4 color, float specular = 0.3f, float metallic = 0.0f) {
    return scenes::Paint(color, specular, metallic);
}

inline eng::render::Material Glass(float opacity) {
    eng::render::Material m = Look(eng::vec4(0.75f, 0.9f, 1.0f, opacity), 0.9f);
    m.transparent = true;
    m.castsShadow = false;
    return m;
}

inline machine::PartDesc Part(std::string name, std::string parent, machine::PartKind kind, eng::vec3 center,
                              eng::vec3 size) {
    machine::PartDesc p;
    p.name = std::move(name);
    p.parent = std::move(parent);
    p.kind = kind;
    p.center = center;
    p.size = size;
    return p;
}

}  // namespace game::jpc_parts
