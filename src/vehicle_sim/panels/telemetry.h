#pragma once

#include <string>
#include <string_view>

#include "engine/scene/component.h"
#include "engine/ui/ui_fwd.h"

namespace Tarmavion {

class Traxvel_CarControllerV3;

/// A debug panel that shows the live values of the player's car and of each of its wheels.
class Traxvel_Telemetry final : public engine::Component {
public:
    using LabelRef = engine::Ref<engine::ui::Label>;

    engine::Ref<engine::Object> mainPanel;  ///< shown while the settings ask for telemetry

    LabelRef RPM_WheelFL, RPM_WheelFR, RPM_WheelRL, RPM_WheelRR;
    LabelRef Torque_WheelFL, Torque_WheelFR, Torque_WheelRL, Torque_WheelRR;
    LabelRef Brake_WheelFL, Brake_WheelFR, Brake_WheelRL, Brake_WheelRR;
    LabelRef Force_WheelFL, Force_WheelFR, Force_WheelRL, Force_WheelRR;
    LabelRef Angle_WheelFL, Angle_WheelFR, Angle_WheelRL, Angle_WheelRR;
    LabelRef Sideways_WheelFL, Sideways_WheelFR, Sideways_WheelRL, Sideways_WheelRR;
    LabelRef Forward_WheelFL, Forward_WheelFR, Forward_WheelRL, Forward_WheelRR;
    LabelRef GroundHit_WheelFL, GroundHit_WheelFR, GroundHit_WheelRL, GroundHit_WheelRR;

    LabelRef ABS, ESP, TCS;
    LabelRef speed, engineRPM, gear, drivetrain, angularVelocity, controllable;
    LabelRef throttle, steer, brake, handbrake, clutch;

private:
    void OnFrame() override;

    void ShowWheels(Traxvel_CarControllerV3& car);
    void ShowCar(Traxvel_CarControllerV3& car);
    void ShowNumber(const LabelRef& label, float value, std::string_view pattern);

    std::string scratch;  ///< reused, so that writing numbers allocates nothing
};

}  // namespace Tarmavion
