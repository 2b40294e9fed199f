/*
 * Replaces the controller's torque curve once, at start, and builds it whole before handing it
 * over; if the same object has no controller, it logs a warning and changes nothing.
 */
#include "tuning/workbench/apply_torque_curve.h"

#include "engine/core/log.h"
#include "vehicle_sim/car/car_controller.h"

using namespace engine;

namespace Tarmavion {

void ApplyTorqueCurve::OnStart() {
    auto* car = Owner().Get<Traxvel_CarControllerV3>();
    if (!car) return LogWarning("Traxvel_CarControllerV3 was not found.");
    SharedCurve curve = MakeCurve();
    // Only the first point names std::pair; the list takes its element type from that one.
    for (const auto& [rpm, torque] : {std::pair{1000.0f, 400.0f},
                                      {2000.0f, 700.0f},
                                      {3000.0f, 900.0f},
                                      {4500.0f, 1170.0f},
                                      {5500.0f, 1170.0f},
                                      {6000.0f, 1000.0f},
                                      {7000.0f, 800.0f}}) {
        curve->AddKey(rpm, torque);
    }
    car->engineTorqueCurve = std::move(curve);
    LogInfo("Operation completed.");
}

}  // namespace Tarmavion
