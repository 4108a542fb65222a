#pragma once
// The carnival table of the showcase: a quilted field between two walls, a back panel with the
// game's logo, a cabinet front with a row of lamps, and a pusher block sliding to and fro. The
// field, walls, front lip and pusher are physics bodies the coins rest on and are shoved by.
namespace eng {
class Scene;
}

namespace showcase {

void BuildTable(eng::Scene& scene);

}  // namespace showcase
