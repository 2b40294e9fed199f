#pragma once

#include <vector>

#include "engine/scene/component.h"

namespace engine {
class WheelCollider;
}

namespace Tarmavion {

class Traxvel_CarControllerV3;

/// Leans the grounded wheels of the car beside it as the car is steered.
class CamberController final : public engine::Component {
public:
    std::vector<engine::Ref<engine::WheelCollider>> wheels;  ///< left empty, all of the car's
    float maxCamberAngle = 10.0f;                            ///< degrees at full lock

private:
    void OnStart() override;
    void OnFrame() override;

    engine::Ref<Traxvel_CarControllerV3> carController;
};

}  // namespace Tarmavion
