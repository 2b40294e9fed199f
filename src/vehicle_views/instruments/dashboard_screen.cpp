/*
 * Drives a cockpit screen from the car's engine state. A change of that state starts a fade
 * routine, which passes a brightness to Show every frame, and Show colours materials, graphic and
 * labels together. The speed display polls the car instead and rewrites its texts only on change.
 */
#include "vehicle_views/instruments/dashboard_screen.h"

#include "engine/scene/time.h"
#include "vehicle_sim/car/car_controller.h"
#include "vehicle_views/lamps/gamma.h"

namespace Tarmavion {

using namespace engine;

void DashboardScreenEffect::OnStart() {
    FindCar();
    // Comes before the first Show, since it drops the slots whose material does not exist.
    for (GlowingSlot& slot : screenRenderers) slot.Prepare();
    Show(0.0f);
}

void DashboardScreenEffect::OnFrame() {
    // The flag starts false, so an engine already running at the first frame still gets its
    // fade-in.
    if (!car || car->engineRunning == engineRunning) return;
    engineRunning = car->engineRunning;
    // A fade is never cut short: a stop during the fade-in runs the fade-out beside it, and the
    // one that ends last leaves its colour.
    Run(Fade(engineRunning ? 1.0f : 0.0f));
}

Routine DashboardScreenEffect::Fade(float goal) {
    const float start = goal == 1.0f ? 0.0f : 1.0f;
    if (fadeInDuration <= 0.0f) co_return Show(goal);  // no fade at all still lights the screen
    for (float elapsed = 0.0f; elapsed < fadeInDuration;) {
        elapsed += Time::Delta();
        Show(start + (goal - start) * Clamp01(elapsed / fadeInDuration));
        co_await NextFrame();
    }
}

void DashboardScreenEffect::Show(float brightness) const {
    static const PropertyId color = "_Color", baseColor = "_BaseColor", emission = "_EmissionColor";
    const float share = Clamp01(brightness);
    const Color lit = Lerp(Colors::Black, screenColor, share);
    if (screenUI) screenUI->color = lit;
    for (const GlowingSlot& slot : screenRenderers) {
        slot.SetColor(color, lit);
        slot.SetColor(baseColor, lit);
        // Emission follows the gamma curve and so runs ahead of the base colour: at brightness 0.5
        // it is already at about 0.74.
        slot.SetColor(emission, screenColor.Shaded(LinearToGamma(brightness) * emissionIntensity));
    }
    for (const Ref<ui::Label>& text : texts) {
        if (text) text->color = Lerp(Colors::Black, textColor.Shaded(textBrightness), share);
    }
}

void DashboardSpeedDisplay3D::OnFrame() {
    if (!car || !speedText3D.label || !gearText3D) return;
    speedText3D.Show(RoundToInt(car->speed));
    const char* gear = !car->engineRunning ? "P" : car->direction == -1 ? "R" : "D";
    // Compares pointers, not letters; this holds because each letter comes from the one literal
    // above.
    if (std::exchange(lastGear, gear) != gear) gearText3D->SetText(gear);
}

}  // namespace Tarmavion
