#pragma once

#include "engine/scene/component.h"

namespace Tarmavion {

class Traxvel_CarControllerV3;

/// Brakes a car to a stand, then leaves it on its handbrake until released.
class VehicleAccessParkingBrake final : public engine::Component {
public:
    void Engage(Traxvel_CarControllerV3& target);
    void Release();
    bool IsEngaged() const { return static_cast<bool>(vehicle); }

private:
    /// After the car, whose signals it overrides.
    int ExecutionOrder() const override { return 100; }
    void OnFrame() override { vehicle ? WriteSignals() : Release(); }
    void OnStep() override;
    void WriteSignals() const;

    engine::Ref<Traxvel_CarControllerV3> vehicle;
};

}  // namespace Tarmavion
