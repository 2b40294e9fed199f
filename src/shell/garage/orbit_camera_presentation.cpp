#include "shell/garage/orbit_camera.h"

#include "engine/render/camera.h"
#include "engine/ui/box.h"
#include "shell/garage/car_outline.h"
#include "shell/vehicles/vehicle_runtime.h"
#include "vehicle_sim/car/car_controller.h"

using namespace engine;

namespace Tarmavion {
namespace {

/// What points about the pivot, in the camera's axes, cover of a picture plane one metre away.
Rect ProjectedRange(std::span<const Vec3> corners, float distance) {
    Vec2 low(Infinity), high(-Infinity);
    for (Vec3 corner : corners) {
        const Vec2 point = Vec2(corner) / std::max(0.1f, corner.z + distance);
        low = glm::min(low, point);
        high = glm::max(high, point);
    }
    return Rect::FromMinMax(low, high);
}

/// The nearest distance from which the corners cover no more than `room` of that plane.
float FittingDistance(std::span<const Vec3> corners, Vec2 room, float nearClip) {
    const auto fits = [&](float distance) {
        return glm::all(glm::lessThanEqual(ProjectedRange(corners, distance).Size(), room));
    };
    float low = SmartOrbitCamera::Closest;
    for (Vec3 corner : corners) low = std::max(low, nearClip + 0.1f - corner.z);
    float high = std::max(12.0f, low + 1.0f);
    while (high < 256.0f && !fits(high)) high *= 2.0f;
    for (int step = 0; step < 12; ++step) {
        const float middle = (low + high) / 2.0f;
        (fits(middle) ? high : low) = middle;
    }
    return high;
}

}  // namespace

void SmartOrbitCamera::RefreshPresentationVehicle() {
    presented = nullptr;
    _presentationFitDistance = 0.0f;
    const Traxvel_CarControllerV3* car =
        _presentationRegion ? TarmavionVehicleRuntime::ActiveVehicle() : nullptr;
    const std::optional<Bounds> bounds = car ? MeasureCar(car->Owner()) : std::nullopt;
    if (!bounds) return;

    presented = car->Owner();
    localCenter = bounds->center;
    for (int i = 0; i < 8; ++i)
        localCorners[i] = bounds->Min() + bounds->Size() * Vec3(i & 1, i >> 1 & 1, i >> 2);
    wanted.distance = 4.0f;
}

Rect SmartOrbitCamera::RegionViewport() const {
    const Rect pixels = _presentationRegion->ScreenRect();
    const Vec2 low = glm::clamp(camera->ScreenToViewport(pixels.Min()), 0.0f, 1.0f);
    const Vec2 high = glm::clamp(camera->ScreenToViewport(pixels.Max()), 0.0f, 1.0f);
    const Vec2 margin = (high - low) * 0.025f;
    return Rect::FromMinMax(low + margin, high - margin);
}

float SmartOrbitCamera::Present(Quat rotation) {
    Corners corners;
    for (int i = 0; i < 8; ++i)
        corners[i] = Inverse(rotation) * (presented->TransformPoint(localCorners[i]) - pivot);

    // At a tangent t of half the field of view, the region spans t times this of the picture plane.
    const Rect viewport = RegionViewport();
    const Vec2 stretch(camera->Aspect(), 1.0f);
    const Vec2 span = 2.0f * glm::max(viewport.Size() * stretch, 0.01f);
    float tangent = std::tan(current.fieldOfView * DegToRad / 2.0f);

    _presentationFitDistance = FittingDistance(corners, span * tangent, camera->nearClip);
    float standOff = std::max(_presentationFitDistance, current.distance);
    if (const auto wall = WallDistance(rotation * Axis::Back, standOff))
        standOff = std::min(standOff, std::max(Closest, *wall));

    // Where a wall keeps the camera too near, the lens widens instead.
    const Rect range = ProjectedRange(corners, standOff);
    tangent = std::max({tangent, range.width / span.x, range.height / span.y});
    camera->fieldOfView = 2.0f * std::atan(tangent) * RadToDeg;

    Mat4 projection = camera->Projection();
    const Vec2 shift = range.Center() / (tangent * stretch) + 1.0f - 2.0f * viewport.Center();
    projection[2][0] = shift.x;
    projection[2][1] = shift.y;
    camera->SetProjection(projection);
    return standOff;
}

}  // namespace Tarmavion
