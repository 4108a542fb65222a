#include "engine/physics/bullet/coin_contact_geometry.hpp"

#include <algorithm>
#include <cmath>

namespace eng::phys::bt {

namespace {

// Coins within this angle of each other are treated as parallel: face on face, or rim beside rim.
// Wider windows misjudge tilted coins as flat ones and push them out the wrong way.
constexpr btScalar kParallelCos = btScalar(0.96592583);  // cos 15 degrees
// Weight of the coin's own side axis when choosing its rim points, so a coin lying flat keeps the
// same points from step to step instead of following every tiny wobble.
constexpr btScalar kStableMix = btScalar(0.035);

btScalar Sign(btScalar v) { return v < 0 ? btScalar(-1) : btScalar(1); }

// Half the extent of the cylinder along a direction at |cos| `along` to its axis.
btScalar ExtentAlong(const Cylinder& c, btScalar along) {
    return c.halfHeight * along + c.radius * std::sqrt(std::max(btScalar(0), 1 - along * along));
}

// Half the extent of the cylinder along unit direction w.
btScalar Extent(const Cylinder& c, const btVector3& w) { return ExtentAlong(c, std::abs(c.axis.dot(w))); }

btScalar RadialDistance(const Cylinder& c, const btVector3& p) {
    btVector3 v = p - c.center;
    v -= c.axis * v.dot(c.axis);
    return v.length();
}

// A unit direction in the cylinder's face plane leaning towards `toward`.
btVector3 FaceDirection(const Cylinder& c, const btVector3& toward) {
    btVector3 p = toward - c.axis * toward.dot(c.axis);
    p += c.side * kStableMix;
    const btScalar length = p.length();
    return length > btScalar(1e-6) ? p / length : c.side;
}

// Where the rim of `rim` meets a surface whose normal n points at it: the cap nearer the surface,
// the far one, and two rim directions in the caps' plane, e0 leaning down the surface's normal.
struct RimFrame {
    btVector3 capNear, capFar, e0, e1;
};

RimFrame RimFacing(const Cylinder& rim, const btVector3& n) {
    const btScalar capSign = rim.axis.dot(n) > 0 ? btScalar(-1) : btScalar(1);
    RimFrame f;
    f.capNear = rim.center + rim.axis * (capSign * rim.halfHeight);
    f.capFar = rim.center - rim.axis * (capSign * rim.halfHeight);
    f.e0 = FaceDirection(rim, -n);
    f.e1 = rim.axis.cross(f.e0);
    return f;
}

// The rim of `rim` against the face of `face` that looks along nFace (towards `rim`). faceIsA tells
// which of the two is body A, for the direction of the normal.
void RimOnFace(const Cylinder& face, const Cylinder& rim, const btVector3& nFace, bool faceIsA, ContactPatch& patch) {
    const btVector3 faceCenter = face.center + nFace * face.halfHeight;
    const RimFrame f = RimFacing(rim, nFace);
    const btVector3 candidates[4] = {f.capNear + f.e0 * rim.radius, f.capNear + f.e1 * rim.radius,
                                     f.capNear - f.e1 * rim.radius, f.capFar + f.e0 * rim.radius};
    patch.normal = faceIsA ? nFace : -nFace;
    patch.result = ContactPatch::Result::Touching;
    for (const btVector3& p : candidates) {
        const btScalar depth = (p - faceCenter).dot(nFace);
        if (depth > kSpeculativeDistance) continue;
        const btScalar radial = RadialDistance(face, p);
        if (radial > face.radius) continue;
        // A shorter way out over the face's edge means this is an edge contact, not a face contact.
        if (-depth > face.radius - radial) {
            patch.result = ContactPatch::Result::Unhandled;
            return;
        }
        const btVector3 onFace = p - nFace * depth;
        if (faceIsA) {
            patch.Add(onFace, p, depth);
        } else {
            patch.Add(p, onFace, depth);
        }
    }
}

ContactPatch ParallelPatch(const Cylinder& a, const Cylinder& b, btScalar cosAngle) {
    ContactPatch patch;
    const btVector3 d = b.center - a.center;
    btVector3 n = (a.axis + b.axis * Sign(cosAngle)).normalized();
    if (d.dot(n) < 0) n = -n;
    const btScalar dn = d.dot(n);
    const btScalar axialOverlap = Extent(a, n) + Extent(b, n) - dn;
    const btVector3 dPerp = d - n * dn;
    const btScalar rr = dPerp.length();
    const btScalar radialOverlap = a.radius + b.radius - rr;
    if (axialOverlap < -kSpeculativeDistance || radialOverlap < -kSpeculativeDistance) return patch;
    patch.result = ContactPatch::Result::Touching;

    if (axialOverlap <= radialOverlap) {
        // Face on face: four points spanning the overlap of the two discs, each at its own depth.
        btVector3 u = rr > btScalar(1e-5) ? dPerp / rr : (a.side - n * a.side.dot(n)).normalized();
        const btVector3 v = n.cross(u);
        const btScalar tMin = std::max(-a.radius, rr - b.radius);
        const btScalar tMax = std::min(a.radius, rr + b.radius);
        const btScalar tMid = (tMin + tMax) * btScalar(0.5);
        const btScalar wA = std::sqrt(std::max(btScalar(0), a.radius * a.radius - tMid * tMid));
        const btScalar wB = std::sqrt(std::max(btScalar(0), b.radius * b.radius - (tMid - rr) * (tMid - rr)));
        const btScalar w = std::min(wA, wB);
        const btScalar aDotN = a.axis.dot(n);
        const btScalar bDotN = b.axis.dot(n);
        const btScalar capA = a.halfHeight * Sign(aDotN);   // A's face towards B
        const btScalar capB = -b.halfHeight * Sign(bDotN);  // B's face towards A
        const btScalar dDotB = d.dot(b.axis);
        const btVector3 offsets[4] = {u * tMin, u * tMax, u * tMid + v * w, u * tMid - v * w};
        patch.normal = n;
        for (const btVector3& q : offsets) {
            const btScalar lambdaA = (capA - q.dot(a.axis)) / aDotN;
            const btScalar lambdaB = (dDotB + capB - q.dot(b.axis)) / bDotN;
            const btScalar depth = lambdaB - lambdaA;
            if (depth > kSpeculativeDistance) continue;
            if (depth < -(a.halfHeight + b.halfHeight)) {
                patch.result = ContactPatch::Result::Unhandled;
                return patch;
            }
            const btVector3 base = a.center + q;
            patch.Add(base + n * lambdaA, base + n * lambdaB, depth);
        }
        return patch;
    }

    // Rim beside rim: two points spanning the heights where the sides overlap.
    const btVector3 u = dPerp / rr;
    btScalar lo = std::max(-a.halfHeight, dn - b.halfHeight);
    btScalar hi = std::min(a.halfHeight, dn + b.halfHeight);
    if (lo > hi) lo = hi = (lo + hi) * btScalar(0.5);
    const btScalar depth = rr - a.radius - b.radius;
    patch.normal = u;
    const btScalar heights[2] = {lo, hi};
    for (int i = 0; i < (hi - lo > btScalar(1e-4) ? 2 : 1); ++i) {
        const btVector3 up = n * heights[i];
        patch.Add(a.center + u * a.radius + up, a.center + u * (rr - b.radius) + up, depth);
    }
    return patch;
}

}  // namespace

ContactPatch CylinderCylinderPatch(const Cylinder& a, const Cylinder& b) {
    const btScalar cosAngle = a.axis.dot(b.axis);
    if (std::abs(cosAngle) > kParallelCos) return ParallelPatch(a, b, cosAngle);

    // Tilted: the rim of one against the face of the other, on whichever axis separates them more.
    const btVector3 d = b.center - a.center;
    const btVector3 nA = a.axis * Sign(d.dot(a.axis));    // A's face towards B
    const btVector3 nB = b.axis * -Sign(d.dot(b.axis));   // B's face towards A
    const btScalar sepA = d.dot(nA) - a.halfHeight - Extent(b, nA);
    const btScalar sepB = -d.dot(nB) - b.halfHeight - Extent(a, nB);
    ContactPatch patch;
    if (std::max(sepA, sepB) > kSpeculativeDistance) return patch;
    if (sepA >= sepB) {
        RimOnFace(a, b, nA, true, patch);
    } else {
        RimOnFace(b, a, nB, false, patch);
    }
    if (patch.result == ContactPatch::Result::Touching && patch.count == 0) {
        // No rim point lies over the face: the rims meet each other.
        patch.result = std::max(sepA, sepB) < 0 ? ContactPatch::Result::Unhandled : ContactPatch::Result::Separated;
    }
    return patch;
}

ContactPatch CylinderBoxPatch(const Cylinder& a, const OrientedBox& b) {
    ContactPatch patch;
    const btMatrix3x3& basis = b.frame.getBasis();
    const btVector3 d = a.center - b.frame.getOrigin();
    const btVector3 dLocal = (d) * basis;
    const btVector3 axisLocal = (a.axis) * basis;

    int best = 0;
    btScalar bestSep = -BT_LARGE_FLOAT;
    for (int i = 0; i < 3; ++i) {
        const btScalar sep = std::abs(dLocal[i]) - b.half[i] - ExtentAlong(a, std::abs(axisLocal[i]));
        if (sep > bestSep) {
            bestSep = sep;
            best = i;
        }
    }
    const btScalar boxExtent = b.half.dot(axisLocal.absolute());
    const btScalar sepCoin = std::abs(d.dot(a.axis)) - a.halfHeight - boxExtent;
    if (std::max(bestSep, sepCoin) > kSpeculativeDistance) return patch;
    if (sepCoin > bestSep + btScalar(1e-4)) {
        // An edge or corner of the box against the coin's face.
        patch.result = ContactPatch::Result::Unhandled;
        return patch;
    }

    // The coin's rim against box face `best`, normal from the box to the coin.
    const btVector3 n = basis.getColumn(best) * Sign(dLocal[best]);
    const btVector3 faceCenter = b.frame.getOrigin() + n * b.half[best];
    const RimFrame f = RimFacing(a, n);
    const btVector3 candidates[5] = {f.capNear + f.e0 * a.radius, f.capNear + f.e1 * a.radius,
                                     f.capNear - f.e1 * a.radius, f.capNear - f.e0 * a.radius,
                                     f.capFar + f.e0 * a.radius};
    struct Candidate {
        btVector3 p;
        btScalar depth;
    };
    Candidate kept[5];
    int count = 0;
    const int u = (best + 1) % 3;
    const int v = (best + 2) % 3;
    for (const btVector3& p : candidates) {
        const btScalar depth = (p - faceCenter).dot(n);
        if (depth > kSpeculativeDistance) continue;
        const btVector3 local = (p - b.frame.getOrigin()) * basis;
        const btScalar roomU = b.half[u] - std::abs(local[u]);
        const btScalar roomV = b.half[v] - std::abs(local[v]);
        if (roomU < 0 || roomV < 0) continue;  // off the face
        if (-depth > std::min(roomU, roomV) || -depth > 2 * b.half[best]) {
            patch.result = ContactPatch::Result::Unhandled;
            return patch;
        }
        kept[count++] = {p, depth};
    }
    if (count == 0) {
        patch.result = bestSep < 0 ? ContactPatch::Result::Unhandled : ContactPatch::Result::Separated;
        return patch;
    }
    // At most four: the deepest (a stable sort keeps the order fixed for equal depths).
    std::stable_sort(kept, kept + count, [](const Candidate& x, const Candidate& y) { return x.depth < y.depth; });
    patch.result = ContactPatch::Result::Touching;
    patch.normal = -n;
    for (int i = 0; i < std::min(count, 4); ++i) patch.Add(kept[i].p, kept[i].p - n * kept[i].depth, kept[i].depth);
    return patch;
}

}  // namespace eng::phys::bt
