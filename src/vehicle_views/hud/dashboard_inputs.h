#pragma once

#include "engine/scene/object.h"
#include "vehicle_sim/car/car_state.h"

namespace Tarmavion {

class Traxvel_CarControllerV3;

/// Reads the player's car for the on-screen dashboard, and turns its needles.
class Traxvel_DashboardInputs final : public engine::Component {
public:
    engine::Ref<Traxvel_CarControllerV3> vehicle;
    bool autoAssignVehicle = true;  ///< off keeps to the vehicle given

    /// All optional. A needle is at no roll for 0, and turns clockwise.
    engine::Ref<engine::Object> RPMNeedle, KMHNeedle, turboNeedle, NoSNeedle, heatNeedle,
        fuelNeedle;
    /// Each is shown only for a car that has the thing.
    engine::Ref<engine::Object> turboGauge, NOSGauge, heatGauge, fuelGauge;

    // The last reading, taken while the player was driving
    float RPM = 0.0f;
    float KMH = 0.0f;
    int direction = 1;
    int Gear = 0;
    bool changingGear = false, NGear = false;
    bool ABS = false, ESP = false, Park = false, Headlights = false;
    CarState::IndicatorsOn indicators = CarState::IndicatorsOn::Off;

    /// `KMH` in the units of the driving settings.
    float ShownSpeed() const;

private:
    void OnFrame() override;
    void Read(const Traxvel_CarControllerV3& car);
    void MoveGauges(const Traxvel_CarControllerV3& car) const;
};

}  // namespace Tarmavion
