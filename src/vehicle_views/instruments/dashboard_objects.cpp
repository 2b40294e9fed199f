/*
 * Turns the car's readings into needle rotations each frame. The cockpit's rest poses are captured
 * on creation, because each later rotation is built on them. While the start-up sweep runs, it
 * alone drives the dials and the regular readings wait.
 */
#include "vehicle_views/instruments/dashboard_objects.h"

#include "engine/scene/time.h"
#include "vehicle_sim/car/car_controller.h"

namespace Tarmavion {

using namespace engine;

void Traxvel_DashboardObjects::Dial::Show(float value) {
    if (!dial) return;
    Vec3 axis(0.0f);
    axis[static_cast<int>(rotateAround)] = 1.0f;
    // Starts from the rest pose, so turns never add up over frames: 3000 rpm at 0.05 is always 150
    // degrees from rest.
    dial->SetLocalRotation(dialOrgAngle * AngleAxis(-multiplier * value, axis));
    text.Show(RoundToInt(value));
}

void Traxvel_DashboardObjects::OnCreate() {
    FindCar();
    for (Dial* gauge : {&rPMDial, &speedDial, &fuelDial, &heatDial}) {
        if (gauge->dial) gauge->dialOrgAngle = gauge->dial->LocalRotation();
    }
}

void Traxvel_DashboardObjects::OnFrame() {
    if (!car) return;
    if (EngineSwitched() && engineRunning) {
        // Two sweeps at once would fight over the same needles.
        sweep.Stop();
        sweep = Run(Sweep());
    }
    if (!sweep.Running()) {
        rPMDial.Show(car->engineRPM);
        speedDial.Show(car->speed);
        fuelDial.Show(car->fuelTank);
        heatDial.Show(car->engineHeat);
    }
    for (const auto& [light, intensity, renderMode] : interiorLights) {
        if (!light) continue;
        // The light stays enabled and goes dark through zero intensity.
        light->SetEnabled(true);
        light->renderMode = renderMode;
        light->intensity = car->lowBeamHeadLightsOn ? intensity : 0.0f;
    }
}

Routine Traxvel_DashboardObjects::Sweep() {
    const float riseSeconds = startupAnimationDuration / 2.0f, settleSeconds = 0.5f;
    const Vec2 peak(maxRPMAnimationValue, maxSpeedAnimationValue);
    for (float elapsed = 0.0f; elapsed < riseSeconds;) {
        elapsed += Time::Delta();
        ShowSweep(peak * Clamp01(elapsed / riseSeconds));
        co_await NextFrame();
    }
    // The car may have gone while the routine was suspended.
    if (!car) co_return;
    // The goal is read once, so the regular readings take over from there when the sweep ends.
    const Vec2 end(car->engineRPM, car->speed);
    for (float elapsed = 0.0f; elapsed < settleSeconds;) {
        elapsed += Time::Delta();
        ShowSweep(Lerp(peak, end, SmoothStep(0.0f, 1.0f, elapsed / settleSeconds)));
        co_await NextFrame();
    }
}

void Traxvel_DashboardObjects::ShowSweep(Vec2 rpmAndSpeed) {
    if (animateTachometerOnStart) rPMDial.Show(rpmAndSpeed.x);
    if (animateSpeedometerOnStart) speedDial.Show(rpmAndSpeed.y);
}

void DashboardSpeedNeedle::OnFrame() {
    if (!needleTransform || !FindCar()) return;
    // With a straight curve, 130 of 260 km/h gives 0.5, hence -135 + 135 = 0 degrees.
    const float share = speedToAngle.Evaluate(InverseLerp(0.0f, maxSpeed, car->speed));
    needleTransform->SetLocalRotation(Euler(rotationAxis * (baseAngle + share * maxAngleDelta)));
}

}  // namespace Tarmavion
