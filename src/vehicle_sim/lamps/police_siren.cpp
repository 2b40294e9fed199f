/*
 * Each frame turns the clock and an on/off mode into light levels. OnFrame first lets an AI
 * driver, if OnCreate found one, set the mode, then eases both colours towards lit or dark. The
 * pattern depends on time alone, so only the intensities carry over between frames.
 */
#include "vehicle_sim/lamps/police_siren.h"

#include "engine/render/light.h"
#include "engine/scene/object.h"
#include "engine/scene/time.h"
#include "vehicle_sim/ai/ai_car_controller.h"

namespace Tarmavion {

using namespace engine;

namespace {

constexpr float snapRate = 50.0f, fadeRate = 10.0f;  // per second
constexpr int ticksPerSecond = 20, ticksPerFlash = 3;

void Ease(const std::vector<Ref<Light>>& lights, float target, float rate) {
    for (const Ref<Light>& light : lights) {
        if (light) light->intensity = Lerp(light->intensity, target, Time::Delta() * rate);
    }
}

}  // namespace

void Traxvel_PoliceSiren::OnCreate() {
    AI = Owner().GetInParents<Traxvel_AICarController>();
}

void Traxvel_PoliceSiren::OnFrame() {
    if (AI) AssignSiren(static_cast<bool>(AI->targetChase));
    if (sirenMode == SirenMode::Off) {
        Ease(redLights, 0.0f, snapRate);
        Ease(blueLights, 0.0f, snapRate);
        return;
    }

    // A tick is 1/20 s and every third one flashes: tick 6 falls in second 0 and lights red, tick
    // 21 in second 1 and lights blue.
    const auto tick = ToInt<std::int64_t>(Time::Now() * ticksPerSecond);
    const bool flash = tick % ticksPerFlash == 0;
    const bool evenSecond = tick / ticksPerSecond % 2 == 0;
    if (flash && evenSecond) return Ease(redLights, 1.0f, snapRate);
    Ease(redLights, 0.0f, fadeRate);
    flash ? Ease(blueLights, 1.0f, snapRate) : Ease(blueLights, 0.0f, fadeRate);
}

}  // namespace Tarmavion
