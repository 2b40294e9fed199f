#pragma once

#include "engine/core/geometry.h"
#include "engine/core/math.h"

namespace Tarmavion::Career {

/// Where a waypoint marker sits in the view, with the memory that keeps an off-screen marker on
/// one side: a target behind the camera stays on the edge where it was last seen.
struct CareerWaypointProjection {
    bool hasBearing = false;
    float bearing = 0.0f;   ///< degrees from the screen centre, from +x toward +y
    float turnSide = 0.0f;  ///< -1 left, +1 right, 0 not decided

    /// The part of the viewport (0 to 1 over `pixels`) where the whole marker, with its padding,
    /// stays inside the safe area. It always holds the centre.
    static engine::Rect ViewportBounds(const engine::Rect& pixels, const engine::Rect& safeArea,
                                       engine::Vec2 markerSizePixels, engine::Vec2 paddingPixels);

    /// The marker's viewport point for a target at homogeneous `clip`, whose camera-space
    /// position with z forward is `cameraDirection`. Off-screen targets prefer the side edges.
    engine::Vec2 Project(engine::Vec4 clip, engine::Vec3 cameraDirection,
                         const engine::Rect& bounds, float deltaTime, bool preferSideEdges,
                         float verticalEdgeAngle, bool& offscreen);
    /// The same on the nearest edge in the target's direction, turning smoothly while behind.
    engine::Vec2 Project(engine::Vec4 clip, const engine::Rect& bounds, float deltaTime);

    void Clear() { *this = {}; }
};

}  // namespace Tarmavion::Career
