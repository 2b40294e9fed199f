#pragma once

#include <vector>

#include "engine/core/math.h"
#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "modes/training/rules/parking_route.h"

namespace engine {
class Animator;
class RigidBody;
}  // namespace engine

namespace Tarmavion {

/// A pedestrian or a car of a parking course that follows a route of points, as a kinematic body
/// that the training car can hit. It stops for anything that steps into the box ahead of it; a car
/// speeds up, brakes for its stops, steers along the route and leans and turns its wheels.
class ParkingRouteMover final : public engine::Component {
public:
    static constexpr float MaxSteer = 38.0f;
    static constexpr float SteerRate = 140.0f;
    static constexpr float ArrivalSpeed = 0.5f;

    // The route.
    std::vector<engine::Vec3> points;  ///< in the parent's space
    std::vector<float> pauses;         ///< seconds to wait at each point, 0 to go through; or empty
    float speed = 4.0f;
    bool loop = true;  ///< otherwise there and back
    float startDelay = 0.0f;
    engine::Vec3 lookAhead{1.4f, 0.8f, 2.2f};  ///< half size of the box that must stay clear
    float turnRate = 240.0f;                   ///< degrees a second
    engine::Ref<engine::Animator> animator;    ///< a pedestrian's; a car has none

    // A car.
    engine::Ref<engine::Object> bodyVisual;  ///< pitches and rolls
    std::vector<engine::Ref<engine::Object>> steeredWheels, spinningWheels;
    float wheelRadius = 0.32f;
    float wheelbase = 2.6f;
    float acceleration = 2.4f;
    float braking = 4.0f;
    float emergencyBraking = 9.0f;

    void Configure(std::vector<engine::Vec3> route, std::vector<float> stops, float moveSpeed,
                   bool closed, float delay, engine::Vec3 clearBox, engine::Animator* walker);
    void ConfigureVehicle(engine::Object* bodyPart,
                          std::vector<engine::Ref<engine::Object>> steered,
                          std::vector<engine::Ref<engine::Object>> spinning, float radius,
                          float axleBase);

    float Travelled() const { return travelled; }
    float CurrentSpeed() const { return currentSpeed; }
    bool Walking() const { return walking; }

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnStep() override;
    void OnFrame() override;

    bool IsCar() const { return !animator; }
    bool PathClear() const;
    float PauseAt(int point) const;
    /// The first stop with a pause that the move passes, or -1.
    int PassedStop(float before, float after) const;
    float StopAhead() const;
    /// Goes `distance` along the route, waiting at a stop it reaches and turning at an open end;
    /// true when it halted at either.
    bool Advance(double now, float distance);
    void StepPedestrian(double now, float step);
    void StepCar(double now, float step);
    engine::Vec3 World(engine::Vec3 local) const;
    void Move(engine::Vec3 position, engine::Quat rotation);
    void PlaceOnPoint(float step);
    void PlaceCar(float step);
    void ApplyCarVisuals();

    engine::Ref<engine::RigidBody> body;
    ParkingRoute route;
    double waitUntil = 0.0;
    float travelled = 0.0f;
    float direction = 1.0f;
    bool walking = false;
    int shownWalk = -1;
    float currentSpeed = 0.0f, longitudinal = 0.0f, lateral = 0.0f, lastYaw = 0.0f;
    float steerTarget = 0.0f, steer = 0.0f, spin = 0.0f, pitch = 0.0f, roll = 0.0f;
    engine::Quat bodyRest{};
    std::vector<engine::Quat> steeredRest, spinningRest;
};

}  // namespace Tarmavion
