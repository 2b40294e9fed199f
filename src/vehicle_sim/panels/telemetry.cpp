/*
 * Copies the state of the active player car into text labels every frame. OnFrame switches the
 * panel, then hands the car to ShowWheels and ShowCar, which send their numbers through
 * ShowNumber. All number formatting shares one scratch string, so a text must reach its label
 * before the next number is formatted. With no active car the labels keep their last text.
 */
#include "vehicle_sim/panels/telemetry.h"

#include "engine/core/text_format.h"
#include "engine/physics/rigid_body.h"
#include "engine/physics/wheel_collider.h"
#include "engine/scene/object.h"
#include "engine/ui/text/label.h"
#include "vehicle_sim/car/car_controller.h"
#include "vehicle_sim/core/scene_manager.h"
#include "vehicle_sim/core/settings.h"
#include "vehicle_sim/wheel/wheel.h"

namespace Tarmavion {

using namespace engine;

namespace {

// The null check sits here so that a panel may leave any label unset; the other methods pass
// labels on unchecked.
void ShowText(const Ref<ui::Label>& label, std::string_view text) {
    if (label) label->SetText(text);
}

void ShowAid(const Ref<ui::Label>& label, bool engaged) {
    ShowText(label, engaged ? "Engaged" : "Not Engaged");
}

}  // namespace

void Traxvel_Telemetry::OnFrame() {
    // Only the visibility depends on the setting: the labels are still written below while the
    // panel is hidden.
    if (mainPanel) mainPanel->SetActive(Traxvel_Settings::Instance().txUseTelemetry);
    if (const auto& car = Traxvel_SceneManager::Instance().activePlayerVehicle) {
        ShowWheels(*car);
        ShowCar(*car);
    }
}

void Traxvel_Telemetry::ShowWheels(Traxvel_CarControllerV3& car) {
    // This order, front left, front right, rear left, rear right, is the one in which every label
    // group below is listed. Index i ties the two together, so changing the order in one place
    // would show values under the wrong wheel.
    const std::array wheels{car.FrontLeftTyreCollider, car.FrontRightTyreCollider,
                            car.RearLeftTyreCollider, car.RearRightTyreCollider};
    for (size_t i = 0; i < wheels.size(); ++i) {
        // A car may lack one of the four; its labels are then left as they were.
        if (!wheels[i]) continue;
        // Picks the label of this wheel out of a group: with i = 2 the rear left one. The array
        // holds pointers, so just the chosen reference is copied.
        const auto of = [i](auto&... labels) { return *std::array{&labels...}[i]; };
        const Traxvel_WheelCollider& wheel = *wheels[i];
        const WheelCollider& collider = wheel.WheelCollider();

        ShowNumber(of(RPM_WheelFL, RPM_WheelFR, RPM_WheelRL, RPM_WheelRR), collider.Rpm(), "F0");
        ShowNumber(of(Torque_WheelFL, Torque_WheelFR, Torque_WheelRL, Torque_WheelRR),
                   collider.motorTorque, "F0");
        ShowNumber(of(Brake_WheelFL, Brake_WheelFR, Brake_WheelRL, Brake_WheelRR),
                   collider.brakeTorque, "F0");
        ShowNumber(of(Force_WheelFL, Force_WheelFR, Force_WheelRL, Force_WheelRR), wheel.bumpForce,
                   "F0");
        ShowNumber(of(Angle_WheelFL, Angle_WheelFR, Angle_WheelRL, Angle_WheelRR),
                   collider.steerAngle, "F0");
        ShowNumber(of(Sideways_WheelFL, Sideways_WheelFR, Sideways_WheelRL, Sideways_WheelRR),
                   wheel.wheelSlipAmountSideways, "F");
        ShowNumber(of(Forward_WheelFL, Forward_WheelFR, Forward_WheelRL, Forward_WheelRR),
                   wheel.wheelSlipAmountForward, "F");

        // The last hit is used only while the wheel is grounded; in the air, or when the hit has
        // no collider, the empty text clears the old name.
        const Collider* ground = wheel.isGrounded ? wheel.wheelHit.collider.Get() : nullptr;
        ShowText(of(GroundHit_WheelFL, GroundHit_WheelFR, GroundHit_WheelRL, GroundHit_WheelRR),
                 ground ? std::string_view(ground->Owner().Name()) : "");
    }
}

void Traxvel_Telemetry::ShowCar(Traxvel_CarControllerV3& car) {
    ShowAid(ABS, car.TxABSAct);
    ShowAid(ESP, car.TxESPAct);
    ShowAid(TCS, car.TxTCSAct);
    ShowNumber(speed, car.speed, "F0");
    ShowNumber(engineRPM, car.engineRPM, "F0");
    ShowNumber(gear, car.currentGear, "F0");

    using enum Traxvel_CarControllerV3::WheelType;
    if (car.tyreTypeChoise == FWD) ShowText(drivetrain, "FWD");
    if (car.tyreTypeChoise == RWD) ShowText(drivetrain, "RWD");
    if (car.tyreTypeChoise == AWD) ShowText(drivetrain, "AWD");

    const Vec3 spin = car.Rigid().AngularVelocity();
    // Builds "(x, y, z)" straight in the shared string, because ShowNumber would clear it between
    // the axes. The closing bracket comes after axis 2.
    scratch = "(";
    for (int axis = 0; axis < 3; ++axis) {
        AppendNumber(scratch, spin[axis], "F");
        scratch += axis < 2 ? ", " : ")";
    }
    ShowText(angularVelocity, scratch);
    ShowText(controllable, car.canControl ? "True" : "False");

    ShowNumber(throttle, car.throttleSignal, "F");
    ShowNumber(steer, car.steerSignal, "F");
    ShowNumber(brake, car.brakeSignal, "F");
    ShowNumber(handbrake, car.handbrakeSignal, "F");
    ShowNumber(clutch, car.clutchSignal, "F");
}

void Traxvel_Telemetry::ShowNumber(const LabelRef& label, float value, std::string_view pattern) {
    // AppendNumber adds to what is there, so without the clear each number would trail the one
    // before.
    scratch.clear();
    AppendNumber(scratch, value, pattern);
    ShowText(label, scratch);
}

}  // namespace Tarmavion
