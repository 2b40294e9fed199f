/*
 * Computes horsepower and the peak power per tonne that a torque curve yields. PowerToWeight turns
 * away unusable figures, samples Horsepower along the curve and divides the highest result by the
 * mass.
 */
#include "vehicle_sim/car/engine_power.h"

#include "engine/core/curve.h"
#include "engine/core/math.h"

using namespace engine;

namespace Tarmavion {

float Horsepower(float torque, float rpm) {
    constexpr float newtonMetreRpmPerHorsepower = 7023.5f;
    // 300 N·m at 5500 rpm gives about 235.
    const float power = torque * rpm / newtonMetreRpmPerHorsepower;
    return IsFinite(power) && power > 0.0f ? power : 0.0f;
}

float PowerToWeight(const Curve* torqueCurve, float minRpm, float maxRpm, float massKg) {
    if (!torqueCurve || torqueCurve->Empty() || !IsFinite(Vec3(minRpm, maxRpm, massKg)))
        return 0.0f;
    if (massKg <= 0.0f || maxRpm < minRpm || maxRpm <= 0.0f) return 0.0f;

    const auto powerAt = [&](float rpm) { return Horsepower(torqueCurve->Evaluate(rpm), rpm); };
    minRpm = std::max(minRpm, 0.0f);
    // The ends are tested on their own, so a curve with a single key, for which the loop below
    // does not run, still gets a result.
    float peak = std::max(powerAt(minRpm), powerAt(maxRpm));

    constexpr int stepsPerSpan = 256;
    const std::span<const CurveKey> keys = torqueCurve->Keys();
    for (std::size_t i = 1; i < keys.size(); ++i) {
        const float from = std::max(keys[i - 1].time, minRpm);
        const float to = std::min(keys[i].time, maxRpm);
        if (to <= from) continue;
        // Power can peak between two keys, because rpm multiplies the torque.
        for (int step = 0; step <= stepsPerSpan; ++step) {
            peak = std::max(peak, powerAt(Lerp(from, to, float(step) / stepsPerSpan)));
        }
    }
    // 235 horsepower at 1500 kg gives about 157.
    const float perTonne = peak * 1000.0f / massKg;
    return IsFinite(perTonne) ? perTonne : 0.0f;
}

}  // namespace Tarmavion
