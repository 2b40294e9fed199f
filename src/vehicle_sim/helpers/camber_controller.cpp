/*
 * Each frame it rolls every grounded wheel about its z axis in proportion to the car's steering
 * signal, using the car and wheel list picked up at start.
 */
#include "vehicle_sim/helpers/camber_controller.h"

#include "engine/physics/wheel_collider.h"
#include "vehicle_sim/car/car_controller.h"

using namespace engine;

namespace Tarmavion {

void CamberController::OnStart() {
    carController = Owner().Get<Traxvel_CarControllerV3>();
    if (!wheels.empty()) return;
    const std::vector<WheelCollider*> found = Owner().GetAllInChildren<WheelCollider>();
    wheels.assign(found.begin(), found.end());
}

void CamberController::OnFrame() {
    if (!carController) return;
    const float camber = carController->steerSignal * maxCamberAngle;
    for (const Ref<WheelCollider>& wheel : wheels) {
        // An airborne wheel keeps its last lean. With steering at 0.5 and the default limit of 10,
        // a grounded wheel gets a z angle of -5.
        if (!wheel || !wheel->IsGrounded()) continue;
        const Vec3 angles = wheel->Owner().LocalEulerAngles();
        wheel->Owner().SetLocalRotation(Euler(angles.x, angles.y, -camber));
    }
}

}  // namespace Tarmavion
