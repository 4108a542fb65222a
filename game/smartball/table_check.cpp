/*
 * Looks for places where a ball could come to rest between two parts, by plan geometry alone. The
 * table is first flattened into discs and thick segments, each tagged with the part that owns it.
 * Then each pair with different owners is measured, and reported when its gap is wider than a
 * touch but narrower than the required clearance. A cup's walls and its gate share an owner, so a
 * pocket is not compared with itself.
 */
#include "game/smartball/table_check.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <set>

#include "game/smartball/table_frame.hpp"

namespace game::smartball {

namespace {

// A part seen from above: a disc (a nail, a rounded tip) or a thick segment (a rail, a cup wall,
// a shut gate). Parts with the same owner are joined and never form a notch with each other.
struct Outline {
    std::string name;
    std::string owner;
    float x0, z0, x1, z1;  // a disc has both ends at its centre
    float halfWidth;       // the disc's radius or half the segment's thickness
};

// Projects the point onto the segment's line and clamps the result to its ends. A disc has no
// length, so t stays 0 and the distance is to its centre, with no division by zero.
float PointSegment(float px, float pz, const Outline& s) {
    const float dx = s.x1 - s.x0, dz = s.z1 - s.z0;
    const float len2 = dx * dx + dz * dz;
    float t = len2 > 0.0f ? ((px - s.x0) * dx + (pz - s.z0) * dz) / len2 : 0.0f;
    t = std::clamp(t, 0.0f, 1.0f);
    return std::hypot(px - (s.x0 + t * dx), pz - (s.z0 + t * dz));
}

bool IsDisc(const Outline& o) { return o.x0 == o.x1 && o.z0 == o.z1; }

float Cross(float ax, float az, float bx, float bz) { return ax * bz - az * bx; }

bool Cross(const Outline& a, const Outline& b) {
    const float d1 = Cross(a.x1 - a.x0, a.z1 - a.z0, b.x0 - a.x0, b.z0 - a.z0);
    const float d2 = Cross(a.x1 - a.x0, a.z1 - a.z0, b.x1 - a.x0, b.z1 - a.z0);
    const float d3 = Cross(b.x1 - b.x0, b.z1 - b.z0, a.x0 - b.x0, a.z0 - b.z0);
    const float d4 = Cross(b.x1 - b.x0, b.z1 - b.z0, a.x1 - b.x0, a.z1 - b.z0);
    // Each segment's ends must lie on opposite sides of the other's line. A disc yields two zero
    // products, so it never counts as crossing and is left to the distances in Gap.
    return ((d1 > 0) != (d2 > 0)) && ((d3 > 0) != (d4 > 0));
}

// Segments that do not cross are closest at an end of one of them, so four point distances
// suffice. Taking off the half widths leaves the clear space: nails of radius 0.15 with centres 2
// apart leave 1.7. Overlapping parts give a negative gap.
float Gap(const Outline& a, const Outline& b) {
    if (Cross(a, b)) return -1.0f;
    const float d = std::min({PointSegment(a.x0, a.z0, b), PointSegment(a.x1, a.z1, b), PointSegment(b.x0, b.z0, a),
                              PointSegment(b.x1, b.z1, a)});
    return d - a.halfWidth - b.halfWidth;
}

std::vector<Outline> OutlinesOf(const SmartBallTable& t) {
    std::vector<Outline> all;
    const float railX = frame::HALF_WIDTH + frame::RAIL_THICKNESS * 0.5f;
    const float half = frame::RAIL_THICKNESS * 0.5f;
    all.push_back({"the left rail", "left rail", -railX, frame::BOARD_FRONT_Z, -railX, frame::TOP_RAIL_Z, half});
    all.push_back({"the right rail", "right rail", railX, frame::BOARD_FRONT_Z, railX, frame::TOP_RAIL_Z, half});
    all.push_back({"the guard", "guard", -frame::HALF_WIDTH, frame::GUARD_Z, frame::HALF_WIDTH, frame::GUARD_Z, 0.1f});
    int n = 0;
    for (const TableNail& nail : t.nails) {
        const std::string name = "nail " + std::to_string(n++);
        all.push_back({name, name, nail.x, nail.z, nail.x, nail.z, nail.radius});
    }
    n = 0;
    for (const TableWall& w : t.walls) {
        const std::string name = "rail " + std::to_string(n++);
        all.push_back({name, name, w.x0, w.z0, w.x1, w.z1, w.thickness * 0.5f});
    }
    for (const TablePocket& p : t.pockets) {
        const std::string name = "pocket " + p.name;
        // The 0.15 moves the centre lines out by half a wall's thickness, so the space inside
        // keeps the stated width and depth.
        const float side = p.width * 0.5f + 0.15f, back = p.z - p.depth - 0.15f;
        const float rise = p.shutBy.empty() ? 0.0f : GatedMouthRise(p.width);
        all.push_back({name, name, p.x - side, p.z, p.x - side, back, 0.15f});
        all.push_back({name, name, p.x + side, p.z + rise, p.x + side, back, 0.15f});
        all.push_back({name, name, p.x - side, back, p.x + side, back, 0.15f});
        if (!p.shutBy.empty()) all.push_back({"gate " + p.shutBy, name, p.x - side, p.z, p.x + side, p.z + rise, 0.1f});
    }
    return all;
}

}  // namespace

std::vector<std::string> FindNotches(const SmartBallTable& table) {
    const std::vector<Outline> all = OutlinesOf(table);
    std::vector<std::string> found;
    std::set<std::pair<std::string, std::string>> reported;  // one line per pair of parts
    for (size_t i = 0; i < all.size(); ++i) {
        for (size_t j = i + 1; j < all.size(); ++j) {
            if (all[i].owner == all[j].owner) continue;
            const float gap = Gap(all[i], all[j]);
            const bool sameRow = IsDisc(all[i]) && IsDisc(all[j]) && std::fabs(all[i].z0 - all[j].z0) < 0.01f;
            // Up to 0.02 counts as touching. A gap of 2.0 passes between two nails of one row but
            // is reported between nails of different rows.
            if (gap <= 0.02f || gap >= (sameRow ? MIN_ROW_GAP : MIN_CLEAR_GAP)) continue;
            // The first gap found for two owners stands for the pair, even if a later one is
            // narrower.
            if (!reported.emplace(all[i].owner, all[j].owner).second) continue;
            char line[200];
            std::snprintf(line, sizeof line, "%s: %s and %s near (%.1f, %.1f) stand %.2f apart, a notch a ball can settle in",
                          table.source.c_str(), all[i].name.c_str(), all[j].name.c_str(), all[j].x0, all[j].z0, gap);
            found.emplace_back(line);
        }
    }
    return found;
}

}  // namespace game::smartball
