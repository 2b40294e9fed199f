/*
 * Measures how far the main camera lies from an object and how far off that object's forward axis,
 * using their positions at the moment of the call.
 */
#include "vehicle_sim/lamps/camera_sight.h"

#include "engine/render/camera.h"
#include "engine/scene/object.h"

namespace Tarmavion {

using namespace engine;

std::optional<CameraSight> CameraSight::Of(const Object& source) {
    const Camera* camera = Camera::Main();
    if (!camera) return std::nullopt;
    const Vec3 toCamera = camera->Owner().Position() - source.Position();
    return CameraSight{Angle(source.Forward(), toCamera), Length(toCamera)};
}

}  // namespace Tarmavion
