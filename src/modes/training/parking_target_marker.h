#pragma once

#include "engine/core/math.h"
#include "engine/scene/component.h"
#include "engine/scene/object.h"

namespace Tarmavion {

/// A marker that floats and bobs over a parking bay, and grows and rises as the driver gets
/// farther away so that it stays in sight.
class ParkingTargetMarker final : public engine::Component {
public:
    float height = 2.3f;  ///< metres over the bay
    float bob = 0.16f;    ///< metres up and down
    float speed = 2.6f;   ///< of the bob, radians per second

    /// Puts the marker over `bay`, sized for how far `driver` is from it; `driver` may be null.
    void Place(engine::Vec3 bay, engine::Object* driver);
    /// Shows or hides the marker, touching it only when that changes.
    void SetVisible(bool visible);

private:
    void OnFrame() override;
    void UpdatePose(float bobOffset);

    engine::Ref<engine::Object> driver;
    engine::Vec3 bayPosition{0.0f};
    engine::Vec3 baseScale{1.0f};
    float lastScale = 1.0f;
    bool placed = false;
};

}  // namespace Tarmavion
