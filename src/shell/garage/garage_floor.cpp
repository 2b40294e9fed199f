/*
 * Gives the garage floor a mirror image and the car a contact shadow. The mirror hangs on the
 * floor renderer's aboutToDraw signal: for a viewer it renders a second camera into a texture,
 * then publishes that texture and a keyword as shader globals. The shadow runs in the late frame,
 * lays two quads under the active car, and measures the car again only when it changes or the
 * interval is over.
 */
#include "shell/garage/garage_floor.h"

#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/planar_mirror.h"
#include "engine/render/quality.h"
#include "engine/render/render_texture.h"
#include "engine/render/renderer.h"
#include "engine/render/shader.h"
#include "engine/scene/time.h"
#include "shell/garage/car_outline.h"
#include "shell/vehicles/vehicle_runtime.h"
#include "vehicle_sim/car/car_controller.h"

using namespace engine;

namespace Tarmavion {

void GaragePlanarReflection::OnEnable() {
    _reflectionCamera = Owner().AddChild("GarageReflectionCamera").Add<Camera>();
    // DrawFor renders this camera by hand; enabled, it would also draw on its own.
    _reflectionCamera->SetEnabled(false);
    aboutToDraw = Owner().Get<Renderer>()->aboutToDraw.Subscribe(
        [this](const Camera& viewer) { DrawFor(viewer); });
}

void GaragePlanarReflection::OnDisable() {
    aboutToDraw.Reset();
    ShaderGlobals::Current().keywords.Disable(KeywordName);
    ShaderGlobals::Current().values.SetTexture(ReflectionTextureId, nullptr);
    _texture.reset();
    if (_reflectionCamera) _reflectionCamera->Owner().Destroy();
}

void GaragePlanarReflection::DrawFor(const Camera& viewer) {
    // If the mirror camera draws the floor, the signal names it as the viewer, and going on would
    // start a render inside its own render.
    if (_reflectionCamera == &viewer) return;
    ShaderGlobals& globals = ShaderGlobals::Current();
    // Off first, so that neither the mirror's own render nor a viewer below the quality level
    // samples an earlier picture.
    globals.keywords.Disable(KeywordName);
    if (Quality::Level() < minQualityLevel) {
        if (_texture) _texture->Release();
        return;
    }

    FitTexture(viewer);
    Camera& mirror = *_reflectionCamera;
    // The lines below override what is copied here, so they have to follow it.
    mirror.CopyFrom(viewer);
    mirror.target = _texture;
    mirror.viewport = {0, 0, 1, 1};
    mirror.cullingMask &= reflectionMask;
    mirror.allowMultisampling = mirror.allowShadows = mirror.allowPixelLights = false;
    AimThroughMirror(mirror, viewer, Owner().Position() + Owner().Up() * clipPlaneOffset,
                     Owner().Up());
    mirror.Render();
    globals.values.SetTexture(ReflectionTextureId, _texture);
    globals.keywords.Enable(KeywordName);
}

void GaragePlanarReflection::FitTexture(const Camera& viewer) {
    const Vec2 full(viewer.PixelWidth(), viewer.PixelHeight());
    // A 1920 by 1080 viewer gets the smaller of 0.5 and 512 / 1920, about 0.267, and so a texture
    // of 512 by 288.
    const Vec2 size =
        full * std::min(resolutionScale, mobileMaxTextureSize / std::max(full.x, full.y));
    const int width = std::max(64, RoundToInt(size.x)), height = std::max(64, RoundToInt(size.y));
    if (_texture && _texture->Width() == width && _texture->Height() == height) return;
    _texture = std::make_shared<RenderTexture>(width, height);
    _texture->name = "GarageFloorReflection";
    _texture->wrap = TextureWrap::Clamp;
}

void GarageContactShadow::OnLateFrame() {
    const Traxvel_CarControllerV3* active = TarmavionVehicleRuntime::ActiveVehicle();
    softShadow->SetActive(active);
    coreShadow->SetActive(active);
    if (!active) return;
    // The exchange stores the new car as it compares, so a change of car is measured at once.
    if (std::exchange(car, active->Owner()) != &active->Owner() ||
        Time::Unscaled() >= nextMeasurement)
        Measure();

    const Vec3 middle = Flat(car->TransformPoint(center));
    const auto place = [&](Object& quad, float height, Vec2 size) {
        quad.SetWorldPose({middle + Axis::Up * height, Euler(0.0f, car->EulerAngles().y, 0.0f)});
        quad.SetLocalScale({size.x, 1.0f, size.y});
    };
    place(*softShadow, floorHeight + surfaceOffset, footprint + softPadding);
    // A millimetre above the soft quad, so that the two do not share a plane and flicker.
    place(*coreShadow, floorHeight + surfaceOffset + 0.001f,
          glm::max(footprint + corePadding, {0.5f, 1.0f}));
}

void GarageContactShadow::Measure() {
    nextMeasurement = Time::Unscaled() + refreshInterval;
    const std::optional<Bounds> bounds = MeasureCar(*car);
    // With nothing to measure, the last footprint and centre stay in use until the next interval.
    if (!bounds) return;
    const Vec2 size(bounds->Size().x, bounds->Size().z);
    // clamp leaves a size unchanged only within 1 to 4 wide and 2.5 to 9 long: 1.9 by 4.6 passes,
    // 0.8 by 4.6 takes the fallback, centred on the car's origin.
    const bool plausible = size == glm::clamp(size, {1.0f, 2.5f}, {4.0f, 9.0f});
    footprint = plausible ? size : fallbackFootprint;
    center = plausible ? Flat(bounds->center) : Vec3(0.0f);
}

}  // namespace Tarmavion
