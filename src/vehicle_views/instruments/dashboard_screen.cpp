#include "vehicle_views/instruments/dashboard_screen.h"

#include "engine/scene/time.h"
#include "vehicle_sim/car/car_controller.h"
#include "vehicle_views/lamps/gamma.h"

namespace Tarmavion {

using namespace engine;

void DashboardScreenEffect::OnStart() {
    FindCar();
    for (GlowingSlot& slot : screenRenderers) slot.Prepare();
    Show();
}

void DashboardScreenEffect::OnFrame() {
    if (!car) return;
    const float wanted = car->engineRunning ? 1.0f : 0.0f;
    if (brightness == wanted) return;
    const float step = fadeInDuration > 0.0f ? Time::Delta() / fadeInDuration : 1.0f;
    brightness = MoveTowards(brightness, wanted, step);
    Show();
}

void DashboardScreenEffect::Show() const {
    static const PropertyId base = "_Color", emission = "_EmissionColor";
    const Color lit = Lerp(Colors::Black, screenColor, brightness);
    if (screenUI) screenUI->color = lit;
    for (const GlowingSlot& slot : screenRenderers) {
        slot.SetColor(base, lit);
        slot.SetColor(emission, screenColor.Shaded(LinearToGamma(brightness) * emissionIntensity));
    }
    for (const Ref<ui::Label>& text : texts) {
        if (text) text->color = Lerp(Colors::Black, textColor.Shaded(textBrightness), brightness);
    }
}

void DashboardSpeedDisplay3D::OnFrame() {
    if (!car || !speedText3D.label || !gearText3D) return;
    speedText3D.Show(RoundToInt(car->speed));
    gearText3D->SetText(!car->engineRunning ? "P" : car->direction == -1 ? "R" : "D");
}

}  // namespace Tarmavion
