#pragma once

#include <vector>

#include "engine/core/curve.h"
#include "engine/render/light.h"
#include "vehicle_views/car_component.h"
#include "vehicle_views/instruments/number_label.h"

namespace Tarmavion {

/// The needles and the back light of a cockpit.
class Traxvel_DashboardObjects final : public CarComponent {
public:
    enum class RotateAround { X, Y, Z };

    struct Dial {
        float multiplier = 1.0f;  ///< degrees per unit, clockwise
        engine::Ref<engine::Object> dial;
        RotateAround rotateAround = RotateAround::Z;
        NumberLabel text;
        engine::Quat dialOrgAngle;

        void Show(float value);
    };

    /// Burns while the low beam is on.
    struct InteriorLight {
        engine::Ref<engine::Light> light;
        float intensity = 1.0f;
        engine::LightRenderMode renderMode = engine::LightRenderMode::Automatic;
    };

    Dial rPMDial{0.05f}, speedDial{1.0f}, fuelDial{0.1f}, heatDial{0.1f};
    std::vector<InteriorLight> interiorLights;

    // As the engine starts, the needles swing up to these values and fall back.
    bool animateTachometerOnStart = false, animateSpeedometerOnStart = false;
    float startupAnimationDuration = 1.2f;  ///< seconds, of which they rise for half
    float maxRPMAnimationValue = 7000.0f, maxSpeedAnimationValue = 240.0f;

private:
    void OnCreate() override;
    void OnFrame() override;

    engine::Routine Sweep();
    void ShowSweep(engine::Vec2 rpmAndSpeed);

    engine::RoutineHandle sweep;
};

/// A speedometer's needle over a scale that need not be even.
class DashboardSpeedNeedle final : public CarComponent {
public:
    engine::Ref<engine::Object> needleTransform;
    engine::Curve speedToAngle;  ///< from the share of `maxSpeed` to the share of `maxAngleDelta`
    float maxSpeed = 260.0f;     ///< km/h
    engine::Vec3 rotationAxis{0.0f, 0.0f, 1.0f};
    float baseAngle = -135.0f, maxAngleDelta = 270.0f;  ///< degrees

private:
    void OnFrame() override;
};

}  // namespace Tarmavion
