#pragma once

#include <vector>

#include "vehicle_views/car_component.h"

// The moving parts of a cockpit. Rotations are local Euler angles in degrees.
namespace Tarmavion {

class HandbrakeLever final : public CarComponent {
public:
    engine::Ref<engine::Object> handbrakeLever;
    engine::Vec3 raisedRotation{30.0f, 0.0f, 0.0f}, loweredRotation{0.0f};
    float moveSpeed = 5.0f;  ///< per second

private:
    void OnStart() override;
    void OnFrame() override;

    bool isHandbrakeActive = false;  ///< raised: up on any pull, and down only at none
};

class PedalsController final : public CarComponent {
public:
    struct Pedal {
        engine::Ref<engine::Object> model;
        engine::Vec3 pressedRotation{-20.0f, 0.0f, 0.0f};  ///< on top of its rest
        engine::Quat initialRotation;
    };

    Pedal gasPedal, brakePedal, clutchPedal;
    float moveSpeed = 5.0f;    ///< per second
    bool isAutomatic = false;  ///< the clutch pedal stays still

private:
    void OnStart() override;
    void OnFrame() override;

    void Press(const Pedal& pedal, float signal) const;
};

/// Flicks the right paddle for each change up, and the left one for each change down.
class PaddleShifterAuto final : public CarComponent {
public:
    struct Paddle {
        engine::Ref<engine::Object> model;
        engine::Vec3 axis{-1.0f, 0.0f, 0.0f};
        engine::Quat initialRotation;
        float timer = 0.0f;  ///< seconds that it stays pressed
    };

    Paddle rightPaddle, leftPaddle;
    float rotationAngle = 20.0f;  ///< degrees
    float pressSpeed = 200.0f;    ///< degrees per second
    float returnSpeed = 10.0f;    ///< per second
    float holdTime = 0.1f;        ///< seconds

private:
    void OnStart() override;
    void OnFrame() override;

    void Animate(Paddle& paddle) const;

    int previousGear = 0;
};

/// Shows the model of the engaged gear alone. The first also stands for reverse and neutral.
class TransmissionManager final : public CarComponent {
public:
    std::vector<engine::Ref<engine::Object>> gearModels;

private:
    void OnStart() override;
    void OnFrame() override;

    void Show(int gear) const;
};

/// Turns a steering wheel by the first finger's place on the screen, or else by the device's tilt.
class MobileSteeringWheel final : public CarComponent {
public:
    engine::Ref<engine::Object> steeringWheel;  ///< its child "SteeringWheel" when unset
    float maxSteeringAngle = 540.0f;
    float rotationSmoothness = 5.0f;  ///< per second

private:
    void OnStart() override;
    void OnFrame() override;

    float currentRotation = 0.0f;
};

}  // namespace Tarmavion
