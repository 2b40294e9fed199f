/*
 * Makes cabin materials glow and switches direction objects from the car's state. A slot must pass
 * Prepare before it is coloured, as that clears the renderer of an unusable one and SetColor then
 * skips it. The ambient light fades by brightness and cycles its colour only at full brightness.
 */
#include "vehicle_views/lamps/cabin_lamps.h"

#include "engine/core/log.h"
#include "engine/render/material.h"
#include "engine/scene/time.h"
#include "vehicle_sim/car/car_controller.h"
#include "vehicle_views/lamps/gamma.h"

namespace Tarmavion {

using namespace engine;

bool GlowingSlot::Prepare() {
    const bool exists = renderer && materialIndex >= 0 &&
                        materialIndex < std::ssize(renderer->materials) &&
                        renderer->materials[materialIndex];
    if (exists) {
        renderer->materials[materialIndex]->keywords.Enable("_EMISSION");
    } else {
        renderer = nullptr;
    }
    return exists;
}

void GlowingSlot::SetColor(PropertyId property, const Color& color) const {
    // Writes to the slot's overrides rather than to the material itself.
    if (renderer) renderer->SlotOverrides(materialIndex).SetColor(property, color);
}

void VehicleAmbientLightingEffect::OnStart() {
    FindCar();
    for (GlowingSlot& slot : ambilightGroup) {
        // The renderer is tested first because Prepare clears it on failure; slots left empty on
        // purpose give no warning.
        if (slot.renderer && !slot.Prepare()) LogWarning("Required reference is not assigned.");
    }
    Show(Colors::Black);
}

void VehicleAmbientLightingEffect::OnFrame() {
    // Once the fade-out has reached 0, black is already written and there is nothing left to do.
    if (!car || (!car->engineRunning && brightness == 0.0f)) return;
    // The exact comparison works because MoveTowards stops on its goal.
    if (car->engineRunning && brightness == 1.0f) {
        timer += Time::Delta() * colorChangeSpeed;
        // The timer folds back at 1: 1.3 reads the gradient at 0.7.
        return Show(colorGradient.Evaluate(PingPong(timer, 1.0f)) * emissionIntensity);
    }
    // A duration of 0 completes the fade in one frame instead of dividing by zero.
    const float step = fadeInDuration > 0.0f ? Time::Delta() / fadeInDuration : 1.0f;
    brightness = MoveTowards(brightness, car->engineRunning ? 1.0f : 0.0f, step);
    Show(colorGradient.Evaluate(0.0f) * LinearToGamma(brightness) * emissionIntensity);
}

void VehicleAmbientLightingEffect::Show(const Color& color) const {
    static const PropertyId emission = "_EmissionColor";
    for (const GlowingSlot& slot : ambilightGroup) slot.SetColor(emission, color);
}

void VehicleDirectionIndicator::OnStart() {
    RequireCar();
    // Hides both sets until the first frame reads the car.
    Show(0);
}

void VehicleDirectionIndicator::OnFrame() {
    if (car) Show(car->direction);
}

void VehicleDirectionIndicator::Show(int direction) const {
    for (const Ref<Object>& object : forwardIndicators) {
        if (object) object->SetActive(direction > 0);
    }
    for (const Ref<Object>& object : reverseIndicators) {
        if (object) object->SetActive(direction < 0);
    }
}

}  // namespace Tarmavion
