#include "engine/render/mesh_gen.hpp"

#include <algorithm>
#include <cmath>

namespace eng::render::mesh {
namespace {

constexpr float kPi = 3.14159265358979f;

class Builder {
public:
    explicit Builder(MeshData& mesh) : mesh_(mesh) {}

    uint32_t Vertex(glm::vec3 p, glm::vec3 n, glm::vec2 uv) {
        mesh_.vertices.push_back({p, glm::normalize(n), uv});
        return static_cast<uint32_t>(mesh_.vertices.size() - 1);
    }

    // Winds the triangle so it faces the way its vertex normals point, which lets every generator
    // emit corners in whatever order its loops produce them. Degenerate triangles are dropped.
    void Triangle(uint32_t a, uint32_t b, uint32_t c) {
        const auto& va = mesh_.vertices[a];
        const auto& vb = mesh_.vertices[b];
        const auto& vc = mesh_.vertices[c];
        glm::vec3 face = glm::cross(vb.position - va.position, vc.position - va.position);
        if (glm::dot(face, face) < 1e-16f) return;
        if (glm::dot(face, va.normal + vb.normal + vc.normal) < 0.0f) std::swap(b, c);
        mesh_.indices.insert(mesh_.indices.end(), {a, b, c});
    }

    void QuadFace(uint32_t a, uint32_t b, uint32_t c, uint32_t d) {  // a-b-c-d around the edge
        Triangle(a, b, c);
        Triangle(a, c, d);
    }

private:
    MeshData& mesh_;
};

// One band of a surface of revolution around Y: from profile point a to b, (radius, height), with
// the normals at each end in the same (radial, up) plane.
struct Band {
    glm::vec2 a, b;
    glm::vec2 na, nb;
    float va, vb;
};

void Revolve(Builder& out, const std::vector<Band>& bands, int segments, bool planarUvOnFlats, float uvRadius) {
    for (const Band& band : bands) {
        uint32_t first = 0;
        for (int i = 0; i <= segments; ++i) {
            float t = static_cast<float>(i) / static_cast<float>(segments);
            float angle = t * 2.0f * kPi;
            glm::vec3 radial(std::sin(angle), 0.0f, std::cos(angle));
            for (int end = 0; end < 2; ++end) {
                glm::vec2 p = end == 0 ? band.a : band.b;
                glm::vec2 n = end == 0 ? band.na : band.nb;
                glm::vec3 pos = radial * p.x + glm::vec3(0.0f, p.y, 0.0f);
                glm::vec3 nrm = radial * n.x + glm::vec3(0.0f, n.y, 0.0f);
                bool flat = std::abs(n.y) > 0.999f;
                glm::vec2 uv = planarUvOnFlats && flat
                                   ? glm::vec2(0.5f + pos.x / (2.0f * uvRadius), 0.5f - pos.z / (2.0f * uvRadius))
                                   : glm::vec2(t, end == 0 ? band.va : band.vb);
                uint32_t v = out.Vertex(pos, nrm, uv);
                if (i == 0 && end == 0) first = v;
            }
        }
        for (int i = 0; i < segments; ++i) {
            uint32_t a0 = first + 2 * i, b0 = a0 + 1, a1 = a0 + 2, b1 = a0 + 3;
            out.QuadFace(a0, a1, b1, b0);
        }
    }
}

// Bands along a polyline with one flat normal per segment: hard creases at every corner.
std::vector<Band> CreasedBands(const std::vector<glm::vec2>& profile) {
    std::vector<Band> bands;
    float length = 0.0f;
    for (size_t i = 1; i < profile.size(); ++i) length += glm::length(profile[i] - profile[i - 1]);
    float v = 0.0f;
    for (size_t i = 1; i < profile.size(); ++i) {
        glm::vec2 a = profile[i - 1], b = profile[i];
        glm::vec2 d = b - a;
        if (glm::dot(d, d) < 1e-14f) continue;
        // The profile runs from the top of the axis round the outside to the bottom, so the outward
        // normal is the direction turned a quarter counter-clockwise.
        glm::vec2 n = glm::normalize(glm::vec2(-d.y, d.x));
        float vNext = v + glm::length(d) / length;
        bands.push_back({a, b, n, n, v, vNext});
        v = vNext;
    }
    return bands;
}

// A raised five-pointed star: a closed prism standing on the plane y = baseY, rising by `height`
// (negative height hangs it downwards, for the underside of a coin). Its foot sits a little inside
// the surface it stands on so the two never fight for the same depth.
void Star(Builder& out, float baseY, float height, float outerRadius, float innerRadius, float uvRadius) {
    const int points = 5;
    float sink = height * 0.25f;
    float yBottom = baseY - sink, yTop = baseY + height;
    glm::vec3 up(0.0f, height > 0.0f ? 1.0f : -1.0f, 0.0f);
    std::vector<glm::vec3> rim;
    for (int i = 0; i < points * 2; ++i) {
        float angle = static_cast<float>(i) * kPi / points;
        float r = i % 2 == 0 ? outerRadius : innerRadius;
        rim.push_back({std::sin(angle) * r, 0.0f, std::cos(angle) * r});
    }
    auto uvOf = [&](glm::vec3 p) { return glm::vec2(0.5f + p.x / (2.0f * uvRadius), 0.5f - p.z / (2.0f * uvRadius)); };
    for (float y : {yTop, yBottom}) {
        glm::vec3 n = y == yTop ? up : -up;
        uint32_t centre = out.Vertex({0.0f, y, 0.0f}, n, {0.5f, 0.5f});
        uint32_t first = 0;
        for (size_t i = 0; i < rim.size(); ++i) {
            glm::vec3 p = rim[i] + glm::vec3(0.0f, y, 0.0f);
            uint32_t v = out.Vertex(p, n, uvOf(p));
            if (i == 0) first = v;
        }
        for (uint32_t i = 0; i < rim.size(); ++i)
            out.Triangle(centre, first + i, first + (i + 1) % static_cast<uint32_t>(rim.size()));
    }
    for (size_t i = 0; i < rim.size(); ++i) {
        glm::vec3 a = rim[i], b = rim[(i + 1) % rim.size()];
        glm::vec3 n = glm::normalize(glm::cross(b - a, glm::vec3(0.0f, 1.0f, 0.0f)));
        if (glm::dot(n, (a + b) * 0.5f) < 0.0f) n = -n;
        uint32_t a0 = out.Vertex(a + glm::vec3(0.0f, yBottom, 0.0f), n, uvOf(a));
        uint32_t b0 = out.Vertex(b + glm::vec3(0.0f, yBottom, 0.0f), n, uvOf(b));
        uint32_t b1 = out.Vertex(b + glm::vec3(0.0f, yTop, 0.0f), n, uvOf(b));
        uint32_t a1 = out.Vertex(a + glm::vec3(0.0f, yTop, 0.0f), n, uvOf(a));
        out.QuadFace(a0, b0, b1, a1);
    }
}

// Sample positions across one axis of a rounded box: dense over the rounded ends, a single span
// over the flat middle.
std::vector<float> RoundedAxisSamples(float half, float radius, int cornerSegments) {
    std::vector<float> s;
    float inner = half - radius;
    if (radius <= 0.0f) return {-half, half};
    for (int i = 0; i <= cornerSegments; ++i) {
        float angle = static_cast<float>(i) / static_cast<float>(cornerSegments) * kPi * 0.5f;
        s.push_back(-inner - radius * std::cos(angle));
    }
    for (int i = cornerSegments; i >= 0; --i) {
        float angle = static_cast<float>(i) / static_cast<float>(cornerSegments) * kPi * 0.5f;
        float x = inner + radius * std::cos(angle);
        if (x - s.back() > 1e-6f) s.push_back(x);
    }
    return s;
}

}  // namespace

MeshData Box(glm::vec3 size) { return RoundedBox(size, 0.0f, 1); }

MeshData RoundedBox(glm::vec3 size, float radius, int cornerSegments) {
    MeshData mesh;
    Builder out(mesh);
    glm::vec3 half = size * 0.5f;
    radius = std::clamp(radius, 0.0f, std::min({half.x, half.y, half.z}));
    cornerSegments = std::max(1, cornerSegments);
    glm::vec3 inner = half - glm::vec3(radius);
    std::vector<float> samples[3] = {RoundedAxisSamples(half.x, radius, cornerSegments),
                                     RoundedAxisSamples(half.y, radius, cornerSegments),
                                     RoundedAxisSamples(half.z, radius, cornerSegments)};
    // Each face is a grid on the box's surface; every grid point is pushed onto the rounded shell
    // (the inner box grown by the radius). Faces share their border samples, so seams close.
    for (int axis = 0; axis < 3; ++axis) {
        int u = (axis + 1) % 3, v = (axis + 2) % 3;
        for (float sign : {-1.0f, 1.0f}) {
            uint32_t first = static_cast<uint32_t>(mesh.vertices.size());
            const auto& su = samples[u];
            const auto& sv = samples[v];
            for (size_t j = 0; j < sv.size(); ++j) {
                for (size_t i = 0; i < su.size(); ++i) {
                    glm::vec3 p(0.0f);
                    p[axis] = sign * half[axis];
                    p[u] = su[i];
                    p[v] = sv[j];
                    glm::vec3 core = glm::clamp(p, -inner, inner);
                    glm::vec3 n(0.0f);
                    n[axis] = sign;
                    glm::vec3 pos = p;
                    if (radius > 0.0f && glm::length(p - core) > 1e-6f) {
                        n = glm::normalize(p - core);
                        pos = core + n * radius;
                    }
                    glm::vec2 uv((su[i] / half[u]) * 0.5f + 0.5f, (sv[j] / half[v]) * 0.5f + 0.5f);
                    out.Vertex(pos, n, uv);
                }
            }
            uint32_t w = static_cast<uint32_t>(su.size());
            for (uint32_t j = 0; j + 1 < sv.size(); ++j)
                for (uint32_t i = 0; i + 1 < w; ++i) {
                    uint32_t a = first + j * w + i;
                    out.QuadFace(a, a + 1, a + 1 + w, a + w);
                }
        }
    }
    return mesh;
}

MeshData Cylinder(float radius, float height, int segments) {
    MeshData mesh;
    Builder out(mesh);
    float h = height * 0.5f;
    Revolve(out, CreasedBands({{0.0f, h}, {radius, h}, {radius, -h}, {0.0f, -h}}), std::max(3, segments), true,
            radius);
    return mesh;
}

MeshData Sphere(float radius, int segments, int rings) {
    MeshData mesh;
    Builder out(mesh);
    rings = std::max(2, rings);
    std::vector<Band> bands;
    for (int i = 0; i < rings; ++i) {
        float t0 = static_cast<float>(i) / static_cast<float>(rings);
        float t1 = static_cast<float>(i + 1) / static_cast<float>(rings);
        glm::vec2 n0(std::sin(t0 * kPi), std::cos(t0 * kPi));
        glm::vec2 n1(std::sin(t1 * kPi), std::cos(t1 * kPi));
        bands.push_back({n0 * radius, n1 * radius, n0, n1, t0, t1});
    }
    Revolve(out, bands, std::max(3, segments), false, radius);
    return mesh;
}

MeshData Coin(const CoinShape& s) {
    MeshData mesh;
    Builder out(mesh);
    float h = s.thickness * 0.5f;
    float face = h - s.rimHeight;
    float rimInner = s.radius - s.rimWidth;
    float bevel = std::min(s.rimWidth * 0.4f, h * 0.5f);
    std::vector<glm::vec2> profile = {
        {0.0f, face},           {rimInner, face},  {rimInner, h},        {s.radius - bevel, h},
        {s.radius, h - bevel},  {s.radius, -h + bevel}, {s.radius - bevel, -h}, {rimInner, -h},
        {rimInner, -face},      {0.0f, -face},
    };
    Revolve(out, CreasedBands(profile), std::max(8, s.segments), true, s.radius);
    // The edge takes one corner of the face picture (outside the disc the faces use), so a face
    // texture's rings never smear round the edge.
    for (Vertex& v : mesh.vertices)
        if (std::abs(v.normal.y) <= 0.999f) v.uv = glm::vec2(0.0f, 0.0f);
    if (s.embossHeight > 0.0f) {
        Star(out, face, s.embossHeight, rimInner * 0.72f, rimInner * 0.3f, s.radius);
        Star(out, -face, -s.embossHeight, rimInner * 0.72f, rimInner * 0.3f, s.radius);
    }
    return mesh;
}

MeshData Plane(glm::vec2 size) {
    MeshData mesh;
    Builder out(mesh);
    glm::vec2 h = size * 0.5f;
    glm::vec3 n(0.0f, 1.0f, 0.0f);
    uint32_t a = out.Vertex({-h.x, 0.0f, h.y}, n, {0.0f, 0.0f});
    uint32_t b = out.Vertex({h.x, 0.0f, h.y}, n, {1.0f, 0.0f});
    uint32_t c = out.Vertex({h.x, 0.0f, -h.y}, n, {1.0f, 1.0f});
    uint32_t d = out.Vertex({-h.x, 0.0f, -h.y}, n, {0.0f, 1.0f});
    out.QuadFace(a, b, c, d);
    return mesh;
}

MeshData Quad(glm::vec2 size) {
    MeshData mesh;
    Builder out(mesh);
    glm::vec2 h = size * 0.5f;
    glm::vec3 n(0.0f, 0.0f, 1.0f);
    uint32_t a = out.Vertex({-h.x, -h.y, 0.0f}, n, {0.0f, 0.0f});
    uint32_t b = out.Vertex({h.x, -h.y, 0.0f}, n, {1.0f, 0.0f});
    uint32_t c = out.Vertex({h.x, h.y, 0.0f}, n, {1.0f, 1.0f});
    uint32_t d = out.Vertex({-h.x, h.y, 0.0f}, n, {0.0f, 1.0f});
    out.QuadFace(a, b, c, d);
    return mesh;
}

}  // namespace eng::render::mesh
