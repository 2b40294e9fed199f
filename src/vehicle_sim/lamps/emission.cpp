/*
 * Copies a lamp's brightness and colour into the emission colour of one material slot. The first
 * call checks the slot and settles whether it can be used; later calls work out the glow and write
 * it as a per-slot override when it differs from the last one written.
 */
#include "vehicle_sim/lamps/emission.h"

#include "engine/core/log.h"
#include "engine/render/light.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"

namespace Tarmavion {

using namespace engine;

namespace {
const PropertyId emissionTintID = "_EmissionColor";
}

void Traxvel_Emission::ProcessEmission(const Light& light) {
    // The check runs once and its verdict stays: a slot that fails, even for want of a renderer,
    // is not tried again.
    if (state == State::Unchecked) state = Init();
    if (state == State::Disabled || !lightRenderer) return;

    const Color glow = GlowOf(light);
    // The limit is on the squared distance, so changes below about 0.00001 are ignored. With
    // nothing applied yet, the first glow is written whatever it is.
    if (lastAppliedTint && DistanceSquared(glow.ToVec4(), lastAppliedTint->ToVec4()) < 1e-10f) {
        return;
    }
    lightRenderer->SlotOverrides(materialIndex).SetColor(emissionTintID, glow);
    lastAppliedTint = glow;
}

Traxvel_Emission::State Traxvel_Emission::Init() const {
    if (!lightRenderer) return State::Disabled;
    if (materialIndex < 0 || materialIndex >= std::ssize(lightRenderer->materials)) {
        LogWarning(
            "Traxvel_Emission material index is out of range. "
            "ProcessEmission disabled for this light.");
        return State::Disabled;
    }
    const MaterialPtr& material = lightRenderer->materials[materialIndex];
    if (!material) return State::Disabled;

    // This changes the material itself, unlike the colour, which goes to the slot's overrides.
    material->keywords.Enable("_EMISSION");
    if (material->HasProperty(emissionTintID)) return State::Ready;
    LogWarning(
        "Traxvel_Emission material has no emission color property. "
        "ProcessEmission disabled for this light.");
    return State::Disabled;
}

Color Traxvel_Emission::GlowOf(const Light& light) const {
    if (!light.Enabled() || Approximately(light.intensity, 0.0f)) return Colors::Clear;
    const float strength = light.intensity * multiplier;
    // White leaves the hue to the emission map. An intensity of 2 with a multiplier of 0.5 gives a
    // strength of 1.
    const Color glow = (noTexture ? light.color : Colors::White) * strength;
    return applyAlpha ? glow.WithAlpha(strength) : glow;
}

}  // namespace Tarmavion
