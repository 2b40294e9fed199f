/*
 * Hangs a hood camera and a wheel camera on a car's body and builds an inside mirror with a live
 * picture. A camera at the tail draws into a texture, which an unlit mesh a millimetre off the
 * mirror glass displays. FitCameras hands that group, which starts inactive, to the hood camera as
 * shownFromHere.
 */
#include "content/cars/camera_fittings.h"

#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/render_texture.h"
#include "vehicle_sim/car/car_controller.h"
#include "vehicle_views/cameras/car_cameras.h"

namespace Tarmavion::Content {

using namespace engine;

namespace {

/// A second drawing of the scene, so it is small and short-sighted, and only there for the driver.
Object& FitMirror(const CarModel& model) {
    const CarModel::Display& glass = model.cabin.mirror;
    Object& group = glass.face->Owner().AddChild("Reflection", Axis::Back * 0.001f);
    group.SetActive(false);

    constexpr int width = 256;
    // The height follows the glass's proportions, so the picture is not stretched: a glass of 0.24
    // by 0.06 gets 256 by 64.
    const auto picture =
        std::make_shared<RenderTexture>(width, RoundToInt(width * glass.size.y / glass.size.x));
    const MaterialPtr material = Material::Unlit(Color::Hex(0xDDE2E6));
    material->SetTexture("_MainTex", picture);
    AddMesh(group, glass.face->mesh, material).shadowCasting = ShadowCasting::Off;

    // It looks from the tail, so that the cabin is not drawn again.
    Object& lens = group.AddChild("Mirror Camera");
    const Pose tail{{0.0f, model.cabin.driverEyes.y, model.bounds.Min().z},
                    Euler(2.0f, 180.0f, 0.0f)};
    // The tail pose is in the car's axes, but the lens hangs under the mirror glass, so it is
    // placed through the world.
    lens.SetWorldPose(model.car->Owner().WorldPose() * tail);
    Camera& camera = lens.Add<Camera>();
    camera.target = picture;
    camera.fieldOfView = 16.0f;
    camera.farClip = 160.0f;
    camera.allowShadows = camera.allowPixelLights = false;
    lens.Add<Traxvel_Mirror>();
    return group;
}

}  // namespace

Traxvel_HoodCamera& FitCameraMounts(Traxvel_CarControllerV3& car, Vec3 eyes) {
    Object& body = car.Owner();
    const Vec3 hub = body.InverseTransformPoint(car.FrontLeftTyreTransform->Position());
    body.AddChild("Wheel Camera", hub + Vec3(-0.52f, 0.3f, -1.55f), Euler(3.0f, 6.0f, 0.0f))
        .Add<Traxvel_WheelCamera>();
    return body.AddChild("Hood Camera", eyes).Add<Traxvel_HoodCamera>();
}

void FitCameras(const CarModel& model) {
    FitCameraMounts(*model.car, model.cabin.driverEyes).shownFromHere = FitMirror(model);
}

}  // namespace Tarmavion::Content
