/*
 * Moves two scene cameras around the car that the active driving camera is following, and does
 * nothing while there is none. The roadside camera zooms and turns after the car until it is too
 * far off, then jumps to a new place ahead of it. The cinematic one swings round to stay in front.
 */
#include "vehicle_views/cameras/scene_cameras.h"

#include "engine/physics/physics.h"
#include "engine/scene/time.h"
#include "engine/scene/world.h"
#include "vehicle_sim/car/car_controller.h"
#include "vehicle_views/cameras/driving_camera.h"

using namespace engine;

namespace Tarmavion {
namespace {

const Traxvel_CarControllerV3* FilmedCar() {
    const Traxvel_Camera* camera = Traxvel_Camera::Active();
    return camera ? camera->cameraTarget.playerVehicle.Get() : nullptr;
}

}  // namespace

void Traxvel_FixedCamera::StartTracking() {
    canTrackNow = true;
    OnLateFrame();
}

void Traxvel_FixedCamera::OnLateFrame() {
    const Traxvel_CarControllerV3* car = canTrackNow ? FilmedCar() : nullptr;
    if (!car) return;
    Object& self = Owner();
    const Object& body = car->Owner();

    const float distance = Distance(self.Position(), body.Position());
    const float widest = distance > maxDistance / 10.0f ? maximumFOV : 70.0f;
    // The zoom is complete at two thirds of maxDistance. With the defaults, a car 20 m away gives
    // 20 * 1.5 / 50 = 0.6, and so 60 - 0.6 * 40 = 36 degrees.
    Traxvel_Camera::Active()->goalFieldOfView =
        Lerp(widest, minimumFOV, distance * 1.5f / maxDistance);

    self.SetPosition(self.Position() + self.TransformDirection(
                                           body.Forward() * (car->speed / -50.0f * Time::Delta())));
    self.LookAt(body.Position() + body.Forward() * (car->speed * 0.05f));
    if (distance > maxDistance) SwitchPosition();
}

void Traxvel_FixedCamera::SwitchPosition() {
    const Traxvel_CarControllerV3* car = canTrackNow ? FilmedCar() : nullptr;
    if (!car) return;
    const Object& body = car->Owner();
    const float angle = Rng().Range(-15.0f, 15.0f);
    const Ray ahead{body.Position() + Axis::Up * 3.0f,
                    AngleAxis(angle, body.Up()) * body.Forward()};

    const std::optional<RaycastHit> wall =
        CastPastVehicle(*car, ahead, maxDistance, DefaultRaycastLayers);
    // Used when the ray meets nothing. By default this is 45 m ahead, and the last step brings it
    // 5 m closer, well inside the 50 m that would trigger another switch.
    const Vec3 open =
        body.Position() + AngleAxis(angle, Axis::Up) * body.Forward() * (0.9f * maxDistance);
    Object& self = Owner();
    self.SetPosition((wall ? wall->point : open) + Axis::Up * Rng().Range(0.5f, 2.5f));
    // The camera must face the car before the next step, which moves it along its own forward
    // axis, toward the car and off any wall that was hit.
    self.LookAt(body.Position());
    self.SetPosition(self.Position() + self.Forward() * 5.0f);
}

void Traxvel_CinematicCamera::OnCreate() {
    if (!pivot) pivot = Owner().AddChild("Pivot");
}

void Traxvel_CinematicCamera::OnFrame() {
    const Traxvel_CarControllerV3* car = FilmedCar();
    if (!car) return;
    Vec3 facing = Owner().EulerAngles();
    facing.y = car->Owner().EulerAngles().y + 180.0f;
    const Quat rotation = Slerp(Owner().Rotation(), Euler(facing), 3.0f * Time::Delta());
    // The position follows from the smoothed rotation, so the camera swings round the car on an
    // arc and stays 10 m from it.
    Owner().SetWorldPose({car->Owner().Position() + rotation * Axis::Back * 10.0f, rotation});
}

}  // namespace Tarmavion
