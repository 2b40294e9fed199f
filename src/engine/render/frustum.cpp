#include "engine/render/frustum.h"

namespace engine {
namespace {

/// The three axes of a box's corner numbers, and the two other axes of each.
constexpr int Others[3][2] = {{1, 2}, {0, 2}, {0, 1}};

Vec3 Middle(const Frustum::Corners& box) {
    Vec3 sum(0.0f);
    for (const Vec3& corner : box) sum += corner;
    return sum / 8.0f;
}

/// The plane through `point` across `normal`, turned to face `inside`. None when `normal` is too
/// short to tell a way.
std::optional<Vec4> PlaneFacing(Vec3 normal, Vec3 point, Vec3 inside) {
    const float length = Length(normal);
    if (!(length > 1e-6f)) return std::nullopt;
    normal /= length;
    if (Dot(normal, inside - point) < 0.0f) normal = -normal;
    return Vec4(normal, -Dot(normal, point));
}

/// The side of the box across `axis` at `high`, facing inward.
std::optional<Vec4> Side(const Frustum::Corners& box, int axis, bool high, Vec3 middle) {
    const int base = high ? 1 << axis : 0;
    const int u = 1 << Others[axis][0], v = 1 << Others[axis][1];
    // The diagonals of a four-sided face span it even where two of its corners meet, as at the
    // tip of a view.
    const Vec3 normal = Cross(box[base + u + v] - box[base], box[base + v] - box[base + u]);
    return PlaneFacing(normal, box[base], middle);
}

}  // namespace

Frustum Frustum::Of(const Corners& box) {
    Frustum space;
    const Vec3 middle = Middle(box);
    for (int axis = 0; axis < 3; ++axis) {
        for (const bool high : {false, true}) {
            if (const auto side = Side(box, axis, high, middle)) space.Add(*side);
        }
    }
    return space;
}

void Frustum::KeepCastersOf(const Corners& box, Vec3 direction) {
    const Vec3 middle = Middle(box);
    // A side stays where going along the light leads inward or along it; where one side of an
    // edge leads inward and the other does not, the plane through the edge along the light
    // bounds what the box throws.
    std::optional<Vec4> sides[3][2];
    bool keeps[3][2] = {};
    for (int axis = 0; axis < 3; ++axis) {
        for (int high = 0; high < 2; ++high) {
            sides[axis][high] = Side(box, axis, high != 0, middle);
            keeps[axis][high] =
                !sides[axis][high] || Dot(Vec3(*sides[axis][high]), direction) <= 0.0f;
            if (sides[axis][high] && keeps[axis][high]) Add(*sides[axis][high]);
        }
    }
    for (int axis = 0; axis < 3; ++axis) {
        const int a = Others[axis][0], b = Others[axis][1];
        for (int highA = 0; highA < 2; ++highA) {
            for (int highB = 0; highB < 2; ++highB) {
                if (keeps[a][highA] == keeps[b][highB]) continue;
                const int from = (highA << a) | (highB << b), to = from | (1 << axis);
                const auto plane =
                    PlaneFacing(Cross(box[to] - box[from], direction), box[from], middle);
                if (plane) Add(*plane);
            }
        }
    }
}

}  // namespace engine
