/*
 * Gives a scene its cameras, scene manager, burnout controller and driving HUD, and returns
 * references to the parts that other kits wire up. The main camera carries the brain, while the
 * driving shot is a virtual camera on a rig of its own. A fixed and a cinematic camera are added
 * as well, and the pivot of the latter is moved each frame by a small component that follows sine
 * waves of the clock.
 */
#include "content/scenes/driving_kit.h"

#include "engine/animation/camera_brain.h"
#include "engine/audio/audio_listener.h"
#include "engine/render/camera.h"
#include "engine/render/post_layer.h"
#include "engine/scene/time.h"
#include "vehicle_sim/core/scene_manager.h"
#include "vehicle_sim/helpers/burnout_controller.h"
#include "vehicle_views/cameras/driving_camera.h"
#include "vehicle_views/cameras/scene_cameras.h"

namespace Tarmavion::Content {

using namespace engine;

namespace {

/// Drifts the cinematic shot from side to side and breathes with its lens.
class Dolly final : public Component {
public:
    Ref<Traxvel_FOVForCinematicCamera> lens;

private:
    void OnFrame() override {
        // The periods 17, 11, 23 and 13 share no factor, so place and lens together come round
        // only after 55913 on the clock's scale.
        const auto wave = [](double period) {
            return static_cast<float>(std::sin(Time::Now() * 2 * Pi / period));
        };
        // Each wave runs from -1 to 1, so the height stays between 0.7 and 1.8 and z between 0.5
        // and 2.5. The car's point is at z = 10, so the look direction can't shrink to zero.
        const Vec3 place(2.6f * wave(17), 1.25f + 0.55f * wave(11), 1.5f + wave(23));
        constexpr Vec3 car(0.0f, 0.75f, 10.0f);
        Owner().SetLocalPose({place, LookRotation(car - place)});
        lens->FOV = 28.0f + 4.0f * wave(13);
    }
};

CameraBrain& AddMainCamera(Object& top, const Pose& pose) {
    Object& camera = top.AddChild("Main Camera", pose.position, pose.rotation);
    camera.SetTag("MainCamera");
    camera.Add<Camera>();
    camera.Add<PostLayer>();
    camera.Add<AudioListener>();
    return camera.Add<CameraBrain>();
}

Traxvel_Camera& AddDrivingCamera(Object& top, const Pose& pose) {
    Object& rig = top.AddChild("Driving Camera", pose.position, pose.rotation);
    auto& shot = rig.AddChild("Pivot").AddChild("Shot").Add<VirtualCamera>();
    shot.priority = 10;
    shot.lens = {.fieldOfView = 48.0f, .nearClip = 0.15f, .farClip = 1200.0f};

    auto& camera = rig.Add<Traxvel_Camera>();
    camera.TPSMinimumFOV = 48.0f;
    camera.TPSMaximumFOV = 62.0f;
    camera.TPSOffset = {0.0f, 0.95f, -0.7f};
    camera.TPSPitch = 8.5f;
    camera.TPSRotationDamping = 0.78f;
    camera.TPSDynamic = true;
    camera.TPSLockZ = false;
    camera.hoodCameraFOV = 66.0f;
    camera.orbitReset = true;
    camera.orbitXRate = 220.0f;
    camera.orbitYRate = 140.0f;
    camera.minOrbitY = -8.0f;
    camera.occlusionLayerMask = DefaultRaycastLayers;
    camera.useTopCameraMode = true;
    camera.topCameraAngle = {66.0f, 20.0f, 0.0f};
    camera.topCameraDistance = 42.0f;
    camera.minimumOrtSize = 28.0f;
    camera.maximumOrtSize = 52.0f;
    return camera;
}

void AddFilmCrew(Object& top) {
    top.AddChild("Fixed Camera", Axis::Down * 1000.0f).Add<Traxvel_FixedCamera>().minimumFOV =
        14.0f;
    Object& cinematic = top.AddChild("Cinematic Camera");
    Object& pivot = cinematic.AddChild("Pivot");
    cinematic.Add<Traxvel_CinematicCamera>().pivot = pivot;
    pivot.Add<Dolly>().lens = pivot.Add<Traxvel_FOVForCinematicCamera>();
}

}  // namespace

DrivingKit AddDrivingKit(Object& top, const Pose& firstView) {
    auto& manager = top.AddChild("Scene Manager").Add<Traxvel_SceneManager>();
    top.AddChild("Burnout").Add<BurnoutController>();
    AddFilmCrew(top);
    // A braced list is evaluated from left to right, so the main camera, the driving camera and
    // the HUD are built in the order of the kit's fields.
    return {manager, AddMainCamera(top, firstView), AddDrivingCamera(top, firstView),
            AddDrivingHud(top)};
}

}  // namespace Tarmavion::Content
