#pragma once
// Meshes made by code, so no model files ship with the game. Every closed shape is watertight and
// wound counter-clockwise seen from outside; sizes are full sizes, shapes are centred on the origin.
#include "engine/render/render_frame.hpp"

namespace eng::render::mesh {

MeshData Box(glm::vec3 size);
// A box whose edges and corners are rounded with the given radius (clamped to fit).
MeshData RoundedBox(glm::vec3 size, float radius, int cornerSegments = 4);
// Axis along Y.
MeshData Cylinder(float radius, float height, int segments = 32);
MeshData Sphere(float radius, int segments = 24, int rings = 16);

struct CoinShape {
    float radius = 0.25f;
    float thickness = 0.07f;
    float rimWidth = 0.03f;      // the raised ring around each face
    float rimHeight = 0.008f;    // how far the rim stands above the face
    float embossHeight = 0.006f; // the star raised on each face
    int segments = 24;
};
// A coin lying flat (axis along Y): raised rim, bevelled edge and an embossed star on both faces.
MeshData Coin(const CoinShape& shape = {});

// A flat rectangle in XZ facing +Y (floors, table tops).
MeshData Plane(glm::vec2 size);
// A flat rectangle in XY facing +Z (sprites, cards, screens).
MeshData Quad(glm::vec2 size);

}  // namespace eng::render::mesh
