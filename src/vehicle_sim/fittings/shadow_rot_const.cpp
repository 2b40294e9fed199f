/*
 * Finds the car once, then overwrites the shadow's rotation each frame, so the car's pitch and
 * roll do not tilt it.
 */
#include "vehicle_sim/fittings/shadow_rot_const.h"

#include "engine/scene/object.h"
#include "vehicle_sim/car/car_controller.h"

namespace Tarmavion {

void Traxvel_ShadowRotConst::OnCreate() {
    if (const auto* car = Owner().GetInParents<Traxvel_CarControllerV3>()) root = car->Owner();
}

void Traxvel_ShadowRotConst::OnFrame() {
    if (root) Owner().SetRotation(engine::Euler(90.0f, root->EulerAngles().y, 0.0f));
}

}  // namespace Tarmavion
