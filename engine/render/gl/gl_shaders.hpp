#pragma once
// The renderer's GLSL ES 3.00 sources (no #version line: Program::Build adds it with the defines).
namespace eng::render::gl::shaders {

// Attribute locations shared by the sources and the vertex array set-up.
enum Attribute : unsigned {
    kPosition = 0,
    kNormal = 1,
    kUv = 2,
    kInstanceWorld = 3,  // four columns: 3..6
    kInstanceColor = 7,
    kQuadUv = 1,
    kQuadColor = 2,
};

extern const char* const kLitVertex;
extern const char* const kLitFragment;
extern const char* const kDepthVertex;
extern const char* const kDepthFragment;
extern const char* const kQuadVertex;
extern const char* const kQuadFragment;

}  // namespace eng::render::gl::shaders
