#pragma once

#include <optional>

namespace engine {
class Object;
}

namespace Tarmavion {

/// How the main camera sees something that glares along its forward axis.
struct CameraSight {
    float angle;     ///< degrees between that axis and the way to the camera
    float distance;  ///< metres

    /// Nothing when the scene has no main camera.
    static std::optional<CameraSight> Of(const engine::Object& source);
};

}  // namespace Tarmavion
