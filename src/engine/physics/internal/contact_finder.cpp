#include "engine/physics/internal/contact_finder.h"

namespace engine::physics {

namespace {

/// Corners of a touching face up to this far off get contacts too, which steadies a landing.
constexpr Real PatchReach = 0.1;
/// How far a piece may stand out of a face and still count as level with it.
constexpr Real LevelTolerance = 0.005;
/// A face from the last step counts until the solid has sunk this far through its plane.
constexpr Real SupportDepth = 0.04;

/// Zero for a point or a line.
Vector NormalOf(const Polygon& face) {
    Vector area = Zero;
    for (int i = 2; i < face.Size(); ++i) area += (face[i - 1] - face[0]).cross(face[i] - face[0]);
    return area.length2() > 1e-20 ? area.normalized() : Zero;
}

/// Keeps the part of a polygon, line or point that lies behind a plane.
Polygon Clip(const Polygon& polygon, const Plane& plane) {
    Polygon kept;
    const int edges = polygon.Size() > 2 ? polygon.Size() : polygon.Size() - 1;
    for (int i = 0; i < polygon.Size(); ++i) {
        const Vector &from = polygon[i], &to = polygon[(i + 1) % polygon.Size()];
        const Real fromHeight = plane.HeightOf(from), toHeight = plane.HeightOf(to);
        if (fromHeight <= 0) kept.Add(from);
        if (i < edges && (fromHeight <= 0) != (toHeight <= 0)) {
            kept.Add(from.lerp(to, fromHeight / (fromHeight - toHeight)));
        }
    }
    return kept;
}

/// The part of `polygon` that is over `face`, looking along `normal`.
Polygon ClipToFace(Polygon polygon, const Polygon& face, const Vector& normal) {
    const Vector up = normal * std::copysign(1, NormalOf(face).dot(normal));
    for (int i = 0; i < face.Size() && !polygon.Empty(); ++i) {
        const Vector outward = (face[(i + 1) % face.Size()] - face[i]).cross(up);
        polygon = Clip(polygon, {outward, outward.dot(face[i])});
    }
    return polygon;
}

/// Of points that share a normal, adds the deepest and the three that span the most with it.
void AddWidestFour(std::span<const Gap> group, Contacts& contacts) {
    const auto most = [&](auto measure) { return &*std::ranges::max_element(group, {}, measure); };
    // Points about as deep as the deepest may stand in for it, or one from the middle of a face
    // would take a corner's place.
    const Gap* deepest = most([](const Gap& gap) { return -gap.distance; });
    const auto spread = [&](const Gap* from) {
        return most([&](const Gap& gap) { return gap.point.distance2(from->point); });
    };
    const Gap* first = spread(deepest);
    if (first->distance > deepest->distance + LevelTolerance) first = deepest;
    const Gap* second = spread(first);
    const Vector across = (second->point - first->point).cross(first->normal);
    const Gap* chosen[] = {first, second,
                           most([&](const Gap& gap) { return across.dot(gap.point); }),
                           most([&](const Gap& gap) { return -across.dot(gap.point); })};

    for (int i = 0; i < 4; ++i) {
        const auto same = [&](const Gap* gap) {
            return gap->point.distance(chosen[i]->point) < 1e-3;
        };
        if (std::none_of(chosen, chosen + i, same)) contacts.Add({*chosen[i]});
    }
}

}  // namespace

Contacts ContactFinder::Find(const Convex& solid, const Geometry& other, const Supports& known,
                             Supports& touched) {
    pieces.clear();
    faces.clear();
    points.clear();

    for (const Plane& face : known) {
        if (solid.Lowest(face) > -SupportDepth) faces.push_back(face);
    }
    const Aabb reach = solid.Bounds().Grown(ContactMargin);
    other.ForEachPiece(reach, Zero, [&](const Convex& piece) {
        if (!reach.Overlaps(piece.Bounds())) return;
        const Gap gap = MeasureGap(solid, piece);
        if (gap.distance > ContactMargin) return;
        const Vector faceNormal = NormalOf(piece.SupportFace(gap.normal));
        const bool onFace = std::abs(faceNormal.dot(gap.normal)) > 0.999999;
        pieces.push_back({piece, gap, onFace});
        if (onFace) faces.push_back({gap.normal, gap.normal.dot(gap.point)});
    });

    for (const NearPiece& near : pieces) {
        if (const Plane* face = HidingFace(near)) {
            if (AddPatch(solid, near.piece, face->normal, ContactMargin)) touched.Add(*face);
            continue;
        }
        if (!AddPatch(solid, near.piece, near.gap.normal, near.gap.distance + 1e-3)) {
            points.push_back(near.gap);
        }
        if (near.onFace) touched.Add({near.gap.normal, near.gap.normal.dot(near.gap.point)});
    }
    return Reduce();
}

const Plane* ContactFinder::HidingFace(const NearPiece& near) const {
    for (const Plane& face : faces) {
        if (near.piece.Highest(face) > LevelTolerance) continue;
        const bool isThatFace = near.onFace && near.gap.normal.dot(face.normal) > 0.7;
        return isThatFace ? nullptr : &face;
    }
    return nullptr;
}

/// Adds the outline that the two facing sides share. Returns whether a point of it is as deep as
/// `deepest`, which none is where two edges cross.
bool ContactFinder::AddPatch(const Convex& solid, const Convex& piece, const Vector& normal,
                             Real deepest) {
    const Polygon solidFace = solid.SupportFace(-normal), pieceFace = piece.SupportFace(normal);
    const Vector solidNormal = NormalOf(solidFace), pieceNormal = NormalOf(pieceFace);
    const bool onPiece = std::abs(pieceNormal.dot(normal)) >= std::abs(solidNormal.dot(normal));
    const Polygon& reference = onPiece ? pieceFace : solidFace;
    const Vector& referenceNormal = onPiece ? pieceNormal : solidNormal;
    const Real slant = referenceNormal.dot(normal);
    if (std::abs(slant) < 0.5) return false;

    bool deepEnough = false;
    for (const Vector& corner : ClipToFace(onPiece ? solidFace : pieceFace, reference, normal)) {
        const Real height = referenceNormal.dot(corner - reference[0]) / slant;
        const Vector onCore = onPiece ? corner - normal * height : corner;
        const Real distance = (onPiece ? height : -height) - solid.radius - piece.radius;
        if (distance > PatchReach) continue;
        points.push_back({distance, normal, onCore + normal * piece.radius});
        deepEnough |= distance <= deepest;
    }
    return deepEnough;
}

Contacts ContactFinder::Reduce() {
    Contacts contacts;
    for (auto begin = points.begin(); begin != points.end();) {
        const Vector normal =
            std::ranges::min_element(begin, points.end(), {}, &Gap::distance)->normal;
        const auto end = std::partition(
            begin, points.end(), [&](const Gap& gap) { return !(gap.normal.dot(normal) < 0.98); });
        AddWidestFour({begin, end}, contacts);
        begin = end;
    }
    return contacts;
}

}  // namespace engine::physics
