/*
 * Ties a hood mount's own body to the car and shows its extra object only to the player looking
 * from it, and turns a camera into a mirror. Both components look for their car among their
 * parents when created. The mount then checks the active driving camera each frame, while the
 * mirror follows the car's canControl.
 */
#include "vehicle_views/cameras/car_cameras.h"

#include "engine/core/log.h"
#include "engine/physics/joint.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/camera.h"
#include "vehicle_sim/car/car_controller.h"
#include "vehicle_views/cameras/driving_camera.h"

using namespace engine;

namespace Tarmavion {

void Traxvel_HoodCamera::OnCreate() {
    Joint* joint = Owner().Get<Joint>();
    if (!joint || joint->connectedBody) return;
    if (const auto* car = Owner().GetInParents<Traxvel_CarControllerV3>()) {
        joint->connectedBody = car->Rigid();
        return;
    }
    LogError(
        "Hood camera of the {} has configurable joint with no connected body! Disabling rigid and "
        "joint of the camera.",
        Owner().Root().Name());
    joint->Destroy();
    if (RigidBody* body = Owner().Get<RigidBody>()) body->Destroy();
}

void Traxvel_HoodCamera::OnFrame() {
    if (!shownFromHere) return;
    const Traxvel_Camera* camera = Traxvel_Camera::Active();
    const auto* car =
        camera && camera->Enabled() ? camera->cameraTarget.playerVehicle.Get() : nullptr;
    // The car is null whenever the camera is, so testing it first guards the read of camMode.
    shownFromHere->SetActive(car && camera->camMode == Traxvel_Camera::CameraMode::FPS &&
                             Owner().IsWithin(car->Owner()));
}

Routine Traxvel_HoodCamera::RestartInterpolation() {
    const Ref<RigidBody> body = Owner().Get<RigidBody>();
    // Two passes, each after a physics step: the first turns interpolation off, the second on. The
    // body may be destroyed during a wait, hence the second test.
    for (bool interpolated = false; body; interpolated = true) {
        co_await NextStep();
        if (body) body->SetInterpolated(interpolated);
        if (interpolated) break;
    }
}

void Traxvel_Mirror::OnCreate() {
    cam = Owner().Get<Camera>();
    if (!cam) return SetEnabled(false);
    cam->ResetWorldToCamera();
    cam->ResetProjection();
    // A view-space x of 0.3 becomes -0.3. This reverses the winding of triangles, so without
    // inverted culling the front faces would vanish.
    cam->SetProjection(cam->Projection() * Compose({}, {}, {-1.0f, 1.0f, 1.0f}));
    cam->invertCulling = true;
    cam->depth = 1.0f;
    carController = Owner().GetInParents<Traxvel_CarControllerV3>();
}

void Traxvel_Mirror::OnFrame() {
    cam->SetEnabled(carController && carController->canControl);
}

}  // namespace Tarmavion
