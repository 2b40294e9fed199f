/*
 * Sets a light's brightness each frame from the state of the car it belongs to, along with its
 * lens flare, trail and emissive materials. Creation records the authored brightness and strength,
 * picks the render mode and looks at which other lamps the car has. Each frame then updates the
 * effects from the current light and lets the lamp's kind choose a target brightness. Collisions
 * wear the lamp down until it breaks, and a broken lamp gets a target of zero until it is
 * repaired. Indicators also share the car's blink timer.
 */
#include "vehicle_sim/lamps/light.h"

#include "engine/audio/audio_source.h"
#include "engine/render/lens_flare.h"
#include "engine/render/line_renderer.h"
#include "engine/scene/object.h"
#include "engine/scene/time.h"
#include "vehicle_sim/car/car_controller.h"
#include "vehicle_sim/core/settings.h"
#include "vehicle_sim/lamps/camera_sight.h"

namespace Tarmavion {

using namespace engine;
using IndicatorsOn = Traxvel_CarControllerV3::IndicatorsOn;
using LightType = Traxvel_Light::LightType;

namespace {

// Targets under this count as off, so any brightness meant to be seen, such as the tail lamp's
// below, has to stay above it.
constexpr float darkBelow = 0.05f;
constexpr float tailLightIntensity = 0.25f;  // of a brake lamp that also serves as a tail lamp
constexpr float blinkPeriod = 1.0f;          // seconds, the first half lit
constexpr float tickWindow = 0.05f;          // seconds into a blink in which its tick may start
constexpr float wearPerImpulse = 10.0f;

/// Nothing for the kinds of lamp that the settings leave alone.
std::optional<bool> LightsPerVertex(LightType type) {
    const Traxvel_Settings& settings = Traxvel_Settings::Instance();
    switch (type) {
        case LightType::HeadLight: return settings.txUseHeadLightsAsVertexLights;
        case LightType::BrakeLight: return settings.useStopLightsAsVertexLights;
        case LightType::ReverseLight: return settings.txUseReverseLightsAsVertexLights;
        case LightType::Indicator: return settings.txUseIndicatorLightsAsVertexLights;
        case LightType::ParkLight:
        case LightType::External: return settings.txUseOtherLightsAsVertexLights;
        default: return std::nullopt;
    }
}

AudioSource* IndicatorTickOf(Object& car) {
    // A source already present under the car is reused, so several indicators can share one tick.
    if (const Object* present = car.Find("All Audio Sources/Indicator Sound AudioSource")) {
        return present->Get<AudioSource>();
    }
    const Traxvel_Settings& settings = Traxvel_Settings::Instance();
    return &Traxvel_Core::NewAudioSource(car, {.name = "Indicator Sound AudioSource",
                                               .clip = settings.indicatorSample,
                                               .mixer = settings.audioMixer,
                                               .minDistance = 1.0f,
                                               .maxDistance = 3.0f,
                                               .volume = 1.0f,
                                               .playNow = false});
}

}  // namespace

Traxvel_CarControllerV3* Traxvel_Light::CarController() {
    // Looked up only while no car is held, so one set through SetCarController is kept and not
    // replaced by a parent.
    if (!car) car = Owner().GetInParents<Traxvel_CarControllerV3>();
    return car.Get();
}

void Traxvel_Light::SetCarController(Traxvel_CarControllerV3* vehicle) {
    car = vehicle;
}

Light* Traxvel_Light::LightSource() {
    if (!light) light = Owner().Get<Light>();
    return light.Get();
}

void Traxvel_Light::Initialize() {
    // Kept so that a repair can restore the authored strength.
    txOrgStrength = strength;
    if (!LightSource()) return;

    light->SetEnabled(true);
    // Read while the light still has its authored brightness. Enabling, disabling and every
    // frame's update overwrite the intensity, so a value taken later from a dark lamp would be 0
    // and the lamp would have nothing to light up to.
    defaultIntensity = light->intensity;
    trail = Owner().GetInChildren<TrailRenderer>();
    txLensFlare = Owner().Get<LensFlare>();
    if (txLensFlare) {
        txLensFlare->brightness = 0.0f;
        txLensFlare->color = Colors::White;
        txLensFlare->fadeSpeed = 20.0f;
        txLensFlare->flare = flare;
        // The flare is handed to the lens flare component, whose brightness is controlled here,
        // and removed from the light itself.
        light->flare = nullptr;
    }
    ChooseRenderMode();
    if (CarController()) JoinCar(*car);
}

void Traxvel_Light::ChooseRenderMode() {
    const std::optional<bool> perVertex = LightsPerVertex(lightType);
    // Kinds without a setting, and lamps that override it, keep the mode they were authored with.
    if (perVertex && !overrideRenderMode) {
        renderMode = *perVertex ? LightRenderMode::PerVertex : LightRenderMode::PerPixel;
    }
    light->renderMode = renderMode;
}

void Traxvel_Light::JoinCar(Traxvel_CarControllerV3& vehicle) {
    if (lightType == LightType::Indicator) indicatorClipQ = IndicatorTickOf(vehicle.Owner());
    for (const Ref<Traxvel_Light>& lamp : vehicle.AllLights()) {
        if (!lamp) continue;
        // These flags decide whether a headlamp must also act as high beam and a brake lamp as
        // tail lamp. They are gathered here and not refreshed each frame.
        highBeamLampFound |= lamp->lightType == LightType::HighBeamHeadLight;
        parkLampFound |= lamp->lightType == LightType::ParkLight;
    }
}

void Traxvel_Light::VerifyRotation() {
    if (!CarController()) return;
    const bool atFront = car->Owner().InverseTransformPoint(Owner().Position()).z > 0.0f;
    // This is the quaternion's y component, not an angle: 0 for no turn, 1 for a half turn about
    // y, and 0.5 at 60 degrees.
    const bool facesBack = std::abs(Owner().LocalRotation().y) > 0.5f;
    // Equality means the lamp faces the wrong way: in front and turned back, or behind and not
    // turned back. A rear lamp with y at 0 gives false for both and is turned to 180 degrees.
    if (atFront == facesBack) Owner().SetLocalRotation(Euler(0.0f, atFront ? 0.0f : 180.0f, 0.0f));
}

void Traxvel_Light::OnEnable() {
    if (light) light->intensity = 0.0f;
}

void Traxvel_Light::OnDisable() {
    if (light) light->intensity = 0.0f;
}

void Traxvel_Light::OnFrame() {
    if (externallyManaged || !light || !CarController()) return;

    if (txLensFlare) TickLensFlare();
    if (trail) {
        trail->emitting = light->intensity > 0.1f;
        trail->startColor = light->color;
    }
    if (useEmissionTexture) {
        for (Traxvel_Emission& slot : emission) slot.ProcessEmission(*light);
    }
    // Comes last, so the flare, trail and emission above show the intensity left by the previous
    // update.
    broken ? Lighting(0.0f) : Follow(*car);
}

void Traxvel_Light::Follow(Traxvel_CarControllerV3& vehicle) {
    const bool lowBeam = vehicle.lowBeamHeadLightsOn;
    switch (lightType) {
        case LightType::HeadLight:
            Lighting(IntensityWhen(lowBeam), 50.0f, 90.0f);
            // Runs after the low-beam settings so that it can replace them on a car without
            // separate high-beam lamps.
            if (!highBeamLampFound) BothBeams(vehicle);
            break;
        case LightType::BrakeLight: {
            // With a default intensity of 1, the lamp goes to 1 under braking, 0.25 with only the
            // low beam on, and 0 otherwise. Where the car has a park lamp, that one does the tail
            // lamp's work.
            const float resting = lowBeam && !parkLampFound ? tailLightIntensity : 0.0f;
            Lighting(vehicle.brakeSignal >= 0.1f ? defaultIntensity : resting);
            break;
        }
        case LightType::ReverseLight: Lighting(IntensityWhen(vehicle.direction == -1)); break;
        case LightType::Indicator: Indicators(vehicle); break;
        case LightType::ParkLight: Lighting(IntensityWhen(lowBeam)); break;
        case LightType::HighBeamHeadLight:
            Lighting(IntensityWhen(vehicle.highBeamHeadLightsOn), 200.0f, 45.0f);
            break;
        case LightType::External: break;
        case LightType::Interior: Lighting(IntensityWhen(vehicle.interiorLightsOn)); break;
    }
}

void Traxvel_Light::BothBeams(const Traxvel_CarControllerV3& vehicle) {
    // High beam wins when both are on: the lamp reaches further, narrows its cone and loses the
    // low beam's tilt of 10 degrees.
    if (vehicle.highBeamHeadLightsOn) {
        Lighting(defaultIntensity, 100.0f, 45.0f);
        Owner().SetLocalRotation(Quat());
    } else if (vehicle.lowBeamHeadLightsOn) {
        Lighting(defaultIntensity);
        Owner().SetLocalRotation(Euler(10.0f, 0.0f, 0.0f));
    }
}

void Traxvel_Light::Indicators(Traxvel_CarControllerV3& vehicle) {
    // A reference to the car's own timer, which keeps its indicators in step. Holding it at 0
    // while they are off makes the next blink begin with the lit half.
    float& timer = vehicle.indicatorTimer;
    if (vehicle.indicatorsOn == IndicatorsOn::Off) timer = 0.0f;
    if (!Indicates(vehicle)) return Lighting(0.0f);

    // At 0.3 seconds the lamp is lit; at 0.7 it is dark and the tick is stopped; at 1.0 the timer
    // goes back to 0.
    const bool lit = timer < blinkPeriod / 2.0f;
    Lighting(IntensityWhen(lit));
    if (indicatorClipQ && !lit) indicatorClipQ->Stop();
    // The playing check keeps a second indicator in the same blink from restarting the shared
    // sound.
    if (indicatorClipQ && timer <= tickWindow && !indicatorClipQ->IsPlaying()) {
        indicatorClipQ->Play();
    }
    if (timer >= blinkPeriod) timer = 0.0f;
}

bool Traxvel_Light::Indicates(const Traxvel_CarControllerV3& vehicle) const {
    const IndicatorsOn state = vehicle.indicatorsOn;
    if (state == IndicatorsOn::Off || state == IndicatorsOn::All) return state == IndicatorsOn::All;

    const bool toTheRight = state == IndicatorsOn::Right;
    if (indicatorSide != IndicatorSide::Automatic) {
        return toTheRight == (indicatorSide == IndicatorSide::Right);
    }
    const float x = vehicle.Owner().InverseTransformPoint(Owner().Position()).x;
    // A lamp exactly on the car's centre line blinks for both sides.
    return toTheRight ? x >= 0.0f : x <= 0.0f;
}

// Lamps fade in, but go out at once.
void Traxvel_Light::Lighting(float target) {
    // Each frame closes a share of the remaining gap. With a frame of 0.02 seconds and an inertia
    // of 1 the share is 0.4, so a lamp heading for 1 goes from 0 to 0.4 and then 0.64.
    light->intensity =
        target < darkBelow ? 0.0f : Lerp(light->intensity, target, Time::Delta() * inertia * 20.0f);
}

void Traxvel_Light::Lighting(float target, float range, float spotAngle) {
    Lighting(target);
    light->range = range;
    light->spotAngle = spotAngle;
}

void Traxvel_Light::TickLensFlare() {
    // At a rate of 30 the flare is refreshed once more than a thirtieth of a second has built up;
    // in between it keeps its last look. A rate of 0 would never refresh it.
    if (sinceFlareRefresh * refreshRate > 1.0f) {
        sinceFlareRefresh = 0.0f;
        const std::optional<CameraSight> sight = CameraSight::Of(Owner());
        if (!sight) return;
        if (sight->angle != 0.0f) {
            // The flare weakens with angle and distance. At 25 degrees, 10 metres and a flare
            // brightness of 1.5, facing is 0.75 and the result is 0.15, which is then scaled by
            // the light's intensity.
            const float facing = 1.0f - sight->angle / 100.0f;
            txFinalFlareBrightness = facing * 4.0f / sight->distance * flareBrightness / 3.0f;
        }
        txLensFlare->brightness = txFinalFlareBrightness * light->intensity;
        txLensFlare->color = light->color;
    }
    sinceFlareRefresh += Time::Delta();
}

void Traxvel_Light::ProcessOnCollision(float impulse) {
    if (broken) return;
    strength = std::max(0.0f, strength - wearPerImpulse * impulse);
    // From 100, an impulse of 6.5 takes off 65 and leaves 35, which just breaks a lamp with the
    // default break point. An unbreakable lamp still loses strength but stays whole.
    broken = isBreakable && strength <= breakPoint;
}

void Traxvel_Light::ProcessOnRepair() {
    // Clearing the flag is enough to bring the light back, since the next frame follows the car
    // again.
    broken = false;
    strength = txOrgStrength;
}

}  // namespace Tarmavion
