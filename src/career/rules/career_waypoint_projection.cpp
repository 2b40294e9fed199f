/*
 * Places a waypoint marker in viewport coordinates, with 0.5, 0.5 as the centre, from the
 * waypoint's clip-space position. A point inside the bounds is projected as usual; one outside
 * them or behind the camera goes to the edge. The bearing and the turn side persist between calls,
 * so different waypoints fed to one object would disturb each other.
 */
#include "career/rules/career_waypoint_projection.h"

#include <algorithm>
#include <cmath>

namespace Tarmavion::Career {

using engine::Rect;
using engine::Vec2;
using engine::Vec3;
using engine::Vec4;

namespace {

constexpr float Degrees = 57.29578f;

/// How far `offset` from the centre must shrink to lie on the edge of `bounds` in its direction.
float EdgeDivisor(Vec2 offset, const Rect& bounds) {
    // With bounds from 0.1 to 0.9, an offset of 0.8, 0.2 gives 2 and 0.5; dividing by the larger
    // lands on 0.9, 0.6. The centre must lie strictly inside the bounds, or a divisor here becomes
    // zero or changes sign.
    const Vec2 min = bounds.Min(), max = bounds.Max();
    const float x = offset.x >= 0.0f ? offset.x / (max.x - 0.5f) : offset.x / (min.x - 0.5f);
    const float y = offset.y >= 0.0f ? offset.y / (max.y - 0.5f) : offset.y / (min.y - 0.5f);
    return std::max(x, y);
}

// 190 becomes -170, and -190 becomes 170.
float WrapDegrees(float angle) {
    angle = std::fmod(angle + 180.0f, 360.0f);
    if (angle < 0.0f) angle += 360.0f;
    return angle - 180.0f;
}

}  // namespace

Rect CareerWaypointProjection::ViewportBounds(const Rect& pixels, const Rect& safeArea,
                                              Vec2 markerSizePixels, Vec2 paddingPixels) {
    const Vec2 margin = markerSizePixels * 0.5f + glm::max(paddingPixels, Vec2(0.0f));
    const Vec2 innerMin = glm::max(pixels.Min(), safeArea.Min()) + margin;
    const Vec2 innerMax = glm::min(pixels.Max(), safeArea.Max()) - margin;
    const Vec2 size = pixels.Size();
    // The limits 0.49 and 0.51 keep the centre inside even when the margins exceed the view, as
    // EdgeDivisor needs.
    const Vec2 min = glm::clamp((innerMin - pixels.Min()) / size, Vec2(0.0f), Vec2(0.49f));
    const Vec2 max = glm::clamp((innerMax - pixels.Min()) / size, Vec2(0.51f), Vec2(1.0f));
    return Rect::FromMinMax(min, max);
}

Vec2 CareerWaypointProjection::Project(Vec4 clip, const Rect& bounds, float deltaTime) {
    Vec2 h = Vec2(clip.x, clip.y) * 0.5f;
    const float lengthSquared = glm::dot(h, h);
    // Almost straight behind the camera the direction means little, so the last bearing is kept,
    // or straight up when there is none.
    const bool degenerate = lengthSquared <= clip.w * clip.w * 1e-4f && clip.w <= 0.0f;
    float angle = hasBearing ? bearing : 90.0f;
    if (lengthSquared > 1e-8f && !degenerate) angle = std::atan2(h.y, h.x) * Degrees;

    float divisor = 0.0f;
    if (clip.w > 0.0f) {
        bearing = angle;
        hasBearing = true;
        // Inside the bounds w is the larger and this is the plain perspective divide; outside, the
        // edge wins.
        divisor = std::max(clip.w, EdgeDivisor(h, bounds));
    } else {
        if (hasBearing) {
            // Behind the camera the projected direction can jump; turn toward it at a set pace.
            const float step = std::max(0.0f, std::min(deltaTime, 0.1f)) * 360.0f;
            // Wrapping takes the short way round: from bearing 170 to -170 the turn is 20 degrees,
            // not 340. One call turns at most 36 degrees.
            const float difference = WrapDegrees(angle - bearing);
            angle = std::abs(difference) <= step ? bearing + difference
                                                 : bearing + std::copysign(step, difference);
        }
        bearing = angle;
        hasBearing = true;
        h = Vec2(std::cos(angle / Degrees), std::sin(angle / Degrees));
        divisor = EdgeDivisor(h, bounds);
    }
    return divisor > 1e-8f ? h / divisor + 0.5f : Vec2(0.5f);
}

Vec2 CareerWaypointProjection::Project(Vec4 clip, Vec3 cameraDirection, const Rect& bounds,
                                       float deltaTime, bool preferSideEdges,
                                       float verticalEdgeAngle, bool& offscreen) {
    const Vec2 h = Vec2(clip.x, clip.y) * 0.5f;
    const float divisor = EdgeDivisor(h, bounds);
    offscreen = divisor > clip.w || clip.w <= 0.0f;
    if (!preferSideEdges) return Project(clip, bounds, deltaTime);

    // Straight behind the camera the sign of x flickers; keep the side until it is clear.
    const float x = cameraDirection.x;
    const float level = std::hypot(cameraDirection.x, cameraDirection.z);
    if (turnSide == 0.0f) turnSide = x < 0.0f ? -1.0f : 1.0f;
    if ((clip.w > 0.0f || std::abs(x) > 0.05f * level) && x != 0.0f) {
        turnSide = x < 0.0f ? -1.0f : 1.0f;
    }
    // Being on screen implies a w above 0, so the division is defined.
    if (!offscreen) return h / clip.w + 0.5f;

    const float sideX = turnSide < 0.0f ? bounds.Min().x : bounds.Max().x;
    const Vec2 edge = divisor > 1e-8f ? h / divisor + 0.5f : Vec2(sideX, 0.5f);
    const float elevation = std::atan2(std::abs(cameraDirection.y), level) * Degrees;
    // With verticalEdgeAngle 60, the marker holds to the side up to 60 degrees of elevation, is
    // halfway to its projected edge point at 65 and reaches it at 70.
    const float a0 = std::clamp(verticalEdgeAngle, 1.0f, 89.0f);
    const float a1 = std::min(a0 + 10.0f, 90.0f);
    const float t = a0 == a1 ? 0.0f : std::clamp((elevation - a0) / (a1 - a0), 0.0f, 1.0f);
    const float s = t * t * (3.0f - 2.0f * t);
    const Vec2 side(sideX, edge.y);
    return side + (edge - side) * s;
}

}  // namespace Tarmavion::Career
