#pragma once
// Small makers for the parts and attachments the game's machine descriptions are written in, so a
// description reads as a list of what is there rather than as field assignments.
#include <string>
#include <utility>

#include "engine/render/render_frame.hpp"
#include "engine/scene/game_object.hpp"
#include "game/machine/machine_desc.hpp"

namespace game::scenes {

inline eng::render::Material Paint(eng::vec4 color, float specular = 0.2f, float metallic = 0.0f) {
    eng::render::Material m;
    m.color = color;
    m.specular = specular;
    m.metallic = metallic;
    return m;
}

inline eng::vec4 Rgb(int hex, float alpha = 1.0f) {
    return eng::vec4(static_cast<float>((hex >> 16) & 0xFF) / 255.0f, static_cast<float>((hex >> 8) & 0xFF) / 255.0f,
                     static_cast<float>(hex & 0xFF) / 255.0f, alpha);
}

// A box part given by its centre and half extents, as the layout computes them.
inline machine::PartDesc BoxPart(std::string name, machine::PartKind kind, eng::vec3 center, eng::vec3 half) {
    machine::PartDesc p;
    p.name = std::move(name);
    p.kind = kind;
    p.center = center;
    p.size = half * 2.0f;
    return p;
}

inline machine::PartDesc AnchorPart(std::string name, eng::vec3 center = eng::vec3(0.0f), std::string parent = {}) {
    machine::PartDesc p;
    p.name = std::move(name);
    p.kind = machine::PartKind::Anchor;
    p.center = center;
    p.parent = std::move(parent);
    return p;
}

// A screen rectangle of `size` canvas units at `position` from its anchor.
inline machine::PartDesc ScreenPart(std::string name, eng::vec2 size, eng::vec2 position = eng::vec2(0.0f),
                                    std::string parent = {}) {
    machine::PartDesc p;
    p.name = std::move(name);
    p.kind = machine::PartKind::Screen;
    p.size = eng::vec3(size, 0.0f);
    p.center = eng::vec3(position, 0.0f);
    p.parent = std::move(parent);
    return p;
}

// A component of type T on `object`, set up by `settings(component, object)`.
template <class T, class Settings>
machine::AttachmentDesc Attach(std::string object, Settings settings) {
    return {std::move(object), [settings](eng::GameObject& o) { settings(o.AddComponent<T>(), o); }, {}};
}

template <class T>
machine::AttachmentDesc Attach(std::string object) {
    return {std::move(object), [](eng::GameObject& o) { o.AddComponent<T>(); }, {}};
}

// References of the T on `object` to the rest of the machine, set by `wire(component, names)`.
template <class T, class Wire>
machine::AttachmentDesc Link(std::string object, Wire wire) {
    const std::string self = object;
    return {std::move(object), {}, [wire, self](eng::GameObject&, const machine::Resolver& names) {
                wire(names.Get<T>(self), names);
            }};
}

}  // namespace game::scenes
