/*
 * Turns the car's light switches into lamp surfaces and real lights. About 30 times a second
 * RefreshNow steps the blinker, gathers the switches and hands them to Apply, which works out a
 * glow for each surface and an intensity for each beam. Both go through Level, so a lamp's
 * material and its light agree on what is lit. Surfaces remember the glow they last showed and are
 * written again only when it changes.
 */
#include "vehicle_views/lamps/vehicle_lighting_controller.h"

#include <algorithm>

#include "engine/audio/audio_source.h"
#include "engine/render/light.h"
#include "engine/render/renderer.h"
#include "engine/scene/time.h"
#include "vehicle_sim/car/car_controller.h"
#include "vehicle_sim/lamps/light.h"

namespace Tarmavion {

using namespace engine;
using Lamps = VehicleLightingController;
using IndicatorsOn = CarState::IndicatorsOn;

namespace {

constexpr float tickDelay = 1.0f / 30.0f, blinkPeriod = 0.8f;  // seconds
constexpr int leftSide = -1, rightSide = 1;

const PropertyId leftId = "_LampLeft", rightId = "_LampRight", planeId = "_LampPlane",
                 useMapId = "_LampUseMap", baseId = "_LampBase", atlasId = "_LampAtlas",
                 longitudinalId = "_LampLongitudinal", levelsId = "_LampLevels",
                 indicatorsId = "_LampIndicators", verticalId = "_LampVertical";

// A channel or beam with no lamp assigned counts as whole.
bool IsBroken(const Ref<Traxvel_Light>& lamp) {
    return lamp && lamp->broken;
}

Lamps::Glow GlowOf(const Lamps::Surface& surface, const Lamps::Switches& on) {
    using Function = Lamps::Function;
    Lamps::Glow glow;
    for (const Lamps::Channel& channel : surface.channels) {
        if (IsBroken(channel.damageSource)) continue;
        // Narrows the channel to some of its functions, so that an atlas can get each group as a
        // separate number.
        const auto level = [&](unsigned only, int side = 0) {
            return Lamps::Level(channel.function & only, on, side);
        };
        const Vec3 tint = channel.emissionTint * channel.brightness;
        // A channel with side 0 feeds both halves, but each half asks with its own side: a
        // full-width indicator lights only its left half when the left one blinks.
        if (channel.side <= 0) {
            // Channels that overlap take the larger value per component; they do not add up.
            glow.left = glm::max(glow.left, tint * level(channel.function, leftSide));
        }
        if (channel.side >= 0) {
            glow.right = glm::max(glow.right, tint * level(channel.function, rightSide));
        }
        if (!surface.atlas) continue;

        // Atlas levels are bare numbers, without the channel's tint or brightness.
        const Vec4 levels(level(Function::Head | Function::High),
                          level(Function::Tail | Function::Brake), level(Function::Reverse), 0.0f);
        const Vec4 indicators(level(Function::Indicator, leftSide),
                              level(Function::Indicator, rightSide), 0.0f, 0.0f);
        glow.atlasLevels = glm::max(glow.atlasLevels, levels);
        glow.atlasIndicators = glm::max(glow.atlasIndicators, indicators);
    }
    return glow;
}

void Show(Lamps::Surface& surface, const Lamps::Glow& glow) {
    // The planes and base brightness are not part of this comparison, so a change to them is
    // written only with the next new glow or after OnEnable has cleared the cache.
    if (std::exchange(surface.applied, glow) == glow) return;
    PropertyBlock& block = surface.renderer->SlotOverrides(surface.materialIndex);
    block.SetVector(leftId, {glow.left, 1.0f});
    block.SetVector(rightId, {glow.right, 1.0f});
    block.SetVector(planeId, surface.splitPlane);
    block.SetInt(useMapId, surface.useEmissionMap);
    block.SetFloat(baseId, surface.baseBrightness);
    block.SetInt(atlasId, !surface.atlas ? 0 : surface.secondAtlas ? 2 : 1);
    // The remaining properties are written for atlas surfaces alone.
    if (!surface.atlas) return;

    block.SetVector(longitudinalId, surface.longitudinalPlane);
    block.SetVector(verticalId, surface.verticalPlane);
    block.SetVector(levelsId, glow.atlasLevels);
    block.SetVector(indicatorsId, glow.atlasIndicators);
}

}  // namespace

// Gives the brightest of the functions that are both in the mask and switched on, or 0. A combined
// tail and brake lamp shows 0.45 with the headlights on and 3.0, not 3.45, once the brake joins
// in.
float Lamps::Level(unsigned function, const Switches& on, int side) {
    const auto when = [&](unsigned flag, bool lit, float level) {
        return (function & flag) && lit ? level : 0.0f;
    };
    // Side 0 answers to either indicator.
    const bool indicating = (side <= 0 && on.left) || (side >= 0 && on.right);
    return std::max(
        {when(Function::Head, on.head, on.high ? 2.4f : 1.2f), when(Function::High, on.high, 2.4f),
         when(Function::Tail, on.head, 0.45f), when(Function::Brake, on.brake, 3.0f),
         when(Function::Reverse, on.reverse, 1.2f), when(Function::Indicator, indicating, 1.5f),
         when(Function::Interior, on.interior, 1.0f)});
}

void Lamps::OnCreate() {
    // Apply calls this too, so the set-up is done whichever comes first, and done once.
    if (std::exchange(initialized, true)) return;
    FindCar();
    // Decides in Shine whether the low beams must also play the high beam.
    separateHigh =
        std::ranges::any_of(beams, [](const Beam& beam) { return beam.function & Function::High; });
    for (Surface& surface : surfaces) {
        for (Channel& channel : surface.channels) channel.emissionTint = channel.tint.ToLinear();
    }
}

void Lamps::OnEnable() {
    FindIndicatorAudio();
    // Starting from Off makes an indicator that is already on count as a change, so its blink
    // begins anew with the lit half.
    previousIndicators = IndicatorsOn::Off;
    previousBlink = false;
    // An empty cache makes the next refresh write every property again, even if the glow is the
    // same.
    for (Surface& surface : surfaces) surface.applied.reset();
    RefreshNow();
    routine = CallEvery(tickDelay, tickDelay, [this] { RefreshNow(); });
}

void Lamps::OnDisable() {
    routine.Stop();
    if (indicatorAudio) indicatorAudio->Stop();
    // Default switches are all off, which darkens the surfaces and disables the beams, as no
    // refresh will follow.
    Apply({});
}

void Lamps::FindIndicatorAudio() {
    if (indicatorAudio || !car) return;
    if (const Object* tick = car->Owner().Find("All Audio Sources/Indicator Sound AudioSource")) {
        indicatorAudio = tick->Get<AudioSource>();
    }
}

void Lamps::RefreshNow() {
    if (!car || !initialized) return;
    const bool blink = AdvanceBlink();
    // Each side is tested against the opposite mode, so a mode that is neither Left nor Right
    // blinks both; blink is already false when the mode is Off.
    Apply({.head = car->lowBeamHeadLightsOn || car->highBeamHeadLightsOn,
           .high = car->highBeamHeadLightsOn,
           .brake = car->brakeSignal > 0.05f,
           .reverse = car->direction < 0,
           .left = blink && car->indicatorsOn != IndicatorsOn::Right,
           .right = blink && car->indicatorsOn != IndicatorsOn::Left,
           .interior = car->interiorLightsOn});
}

bool Lamps::AdvanceBlink() {
    const IndicatorsOn mode = car->indicatorsOn;
    // Any change of mode restarts the period, so the new side lights at once.
    if (std::exchange(previousIndicators, mode) != mode) blinkStarted = Time::Now();
    // One second after the start, 1.0 wraps to 0.2 s, which is phase 0.25 and lit; at 0.5 s the
    // phase is 0.625 and dark.
    const float phase = Repeat(Time::Now() - blinkStarted, blinkPeriod) / blinkPeriod;
    car->indicatorTimer = mode == IndicatorsOn::Off ? 0.0f : phase;

    const bool blink = mode != IndicatorsOn::Off && phase < 0.5f;
    // Acts only on the edges: the sound starts as the lamps light and stops as they go dark.
    if (std::exchange(previousBlink, blink) != blink && indicatorAudio) {
        blink && car->Enabled() ? indicatorAudio->Play() : indicatorAudio->Stop();
    }
    return blink;
}

void Lamps::Apply(const Switches& on) {
    OnCreate();
    for (Surface& surface : surfaces) {
        if (surface.renderer && surface.materialIndex >= 0) Show(surface, GlowOf(surface, on));
    }
    for (const Beam& beam : beams) {
        if (beam.light) Shine(beam, on);
    }
}

void Lamps::Shine(const Beam& beam, const Switches& on) const {
    Light& light = *beam.light;
    const float level = IsBroken(beam.damageSource) ? 0.0f : Level(beam.function, on, beam.side);
    light.intensity = level * beam.intensity;
    light.SetEnabled(level > 0.0f);
    // Other beams keep the range, angle and rotation they were given.
    if (!(beam.function & (Function::Head | Function::High))) return;

    // Without a beam of its own for the high function, the headlight beam takes on the high beam's
    // shape.
    const bool high = (beam.function & Function::High) || (on.high && !separateHigh);
    light.range = high ? 110.0f : 55.0f;
    light.spotAngle = high ? 42.0f : 68.0f;
    // The low beam is aimed 5 degrees about x away from the designed rotation, always reckoned
    // from that rotation and so never piling up.
    const Quat aim = high ? beam.rotation : beam.rotation * Euler(5.0f, 0.0f, 0.0f);
    // A dot product near 1 means the same orientation; differences under about 0.16 degrees are
    // not written.
    if (Dot(aim, light.Owner().LocalRotation()) <= 0.999999f) light.Owner().SetLocalRotation(aim);
}

}  // namespace Tarmavion
