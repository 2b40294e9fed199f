#pragma once

#include <memory>

#include "engine/scene/template.h"
#include "vehicle_sim/car/car_controller.h"

namespace Tarmavion {

/// The round figures of the reference car: 400 N·m at 4500 rpm, 7000 rpm, 240 km/h, a final drive
/// of 3.00 and the six gears that a car gets by default.
inline void GiveReferenceDrivetrain(Traxvel_CarControllerV3& car) {
    car.maxEngineTorque = 400.0f;
    car.maxEngineTorqueAtRPM = 4500.0f;
    car.minEngineRPM = 800.0f;
    car.maxEngineRPM = 7000.0f;
    car.maxspeed = 240.0f;
    car.finalRatio = 3.0f;
    car.gearShiftUpRPM = 6500.0f;
    car.gearShiftDownRPM = 3500.0f;
    car.totalGears = 6;
}

/// A car controller asleep in a tree of its own, as a roster template's is: 400 N·m at 4500 rpm,
/// 7000 rpm, 240 km/h, a final drive of 3.00 and the six gears that a car gets by default.
class SleepingCar {
public:
    SleepingCar()
        : root(engine::MakeTemplate("Reference",
                                    [](engine::Object& top) { top.Add<Traxvel_CarControllerV3>(); })
                   ->Build()),
          car(*root->Get<Traxvel_CarControllerV3>()) {
        GiveReferenceDrivetrain(car);
        car.engineInertia = 0.15f;
        car.gearShiftingDelay = 0.35f;
        car.brakeTorque = 2000.0f;
        car.PrimeGears();
        car.ProcessReCreateEngineTorqueCurve();
    }

    Traxvel_CarControllerV3* operator->() { return &car; }
    Traxvel_CarControllerV3& operator*() { return car; }

    std::vector<int> GearSpeeds() const {
        std::vector<int> speeds;
        for (const CarSetup::Gear& gear : car.gears) speeds.push_back(gear.maxSpeed);
        return speeds;
    }

private:
    std::unique_ptr<engine::Object> root;
    Traxvel_CarControllerV3& car;
};

}  // namespace Tarmavion
