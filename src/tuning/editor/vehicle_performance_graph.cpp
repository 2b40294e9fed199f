/*
 * Draws torque and power over engine speed for the car as tuned, with the stock car's curves
 * dashed beneath. Show samples both torque curves into fixed arrays, derives power from torque and
 * picks the scales; BuildMesh later turns those arrays into lines, so the curves need not outlive
 * Show. A sample of -1 marks a gap, which AddSeries leaves undrawn.
 */
#include "tuning/editor/vehicle_performance_graph.h"

#include "engine/core/math.h"
#include "shell/tuning_ui_theme.h"
#include "tuning/powertrain/vehicle_performance_tuning.h"

using namespace engine;

namespace Tarmavion {
namespace {

constexpr Color GridColor{0.3f, 0.3f, 0.3f, 0.55f};
constexpr Color StockColor{0.7f, 0.7f, 0.7f, 0.42f};

// Real torque is floored at 0, which keeps -1 free to mean "no curve, or past the redline".
float Torque(const Curve* curve, float rpm, float redline) {
    return curve && rpm <= redline ? std::max(0.0f, curve->Evaluate(rpm)) : -1.0f;
}

float Power(float torque, float rpm) {
    return torque >= 0.0f ? VehiclePerformanceTuning::PowerHp(torque, rpm) : -1.0f;
}

}  // namespace

void VehiclePerformanceGraph::Show(const Curve* current, const Curve* stock, float minRpm,
                                   float maxRpm, float redline, float stockRedline) {
    peakTorque = peakPower = torqueScale = powerScale = 0.0f;
    for (int i = 0; i < Samples; ++i) {
        // Dividing by Samples - 1 puts the first sample on minRpm and the last on maxRpm.
        const float rpm = minRpm + (maxRpm - minRpm) * static_cast<float>(i) / (Samples - 1);
        torque[i] = Torque(current, rpm, redline);
        stockTorque[i] = Torque(stock, rpm, stockRedline);
        power[i] = Power(torque[i], rpm);
        stockPower[i] = Power(stockTorque[i], rpm);
        // Peaks cover the current curves alone, while the scales also take in stock so that both
        // fit.
        peakTorque = std::max(peakTorque, torque[i]);
        peakPower = std::max(peakPower, power[i]);
        torqueScale = std::max({torqueScale, torque[i], stockTorque[i]});
        powerScale = std::max({powerScale, power[i], stockPower[i]});
    }
    // Rounded up to whole steps: 430 gives 500 for torque, 180 gives 200 for power. The minimum
    // keeps AddSeries from dividing by zero.
    torqueScale = std::max(100.0f, std::ceil(torqueScale / 100.0f) * 100.0f);
    powerScale = std::max(50.0f, std::ceil(powerScale / 50.0f) * 50.0f);
    populated = true;
    MarkDirty();
}

void VehiclePerformanceGraph::Clear() {
    populated = false;
    MarkDirty();
}

void VehiclePerformanceGraph::BuildMesh(ui::ShapeMesh& mesh, const Rect& rect) {
    // Five lines each way, at quarters of the rectangle; they are drawn even after Clear.
    for (int line = 0; line <= 4; ++line) {
        const float share = static_cast<float>(line) / 4.0f;
        const float y = rect.y + rect.height * share, x = rect.x + rect.width * share;
        mesh.AddQuadLine({rect.x, y}, {rect.x + rect.width, y}, 1.0f, GridColor);
        mesh.AddQuadLine({x, rect.y}, {x, rect.y + rect.height}, 1.0f, GridColor);
    }
    if (!populated) return;
    AddSeries(mesh, rect, stockTorque, torqueScale, 2.0f, StockColor, true);
    AddSeries(mesh, rect, stockPower, powerScale, 2.0f, StockColor, true);
    AddSeries(mesh, rect, torque, torqueScale, 3.0f, TuningUiTheme::Text, false);
    AddSeries(mesh, rect, power, powerScale, 3.0f, TuningUiTheme::Accent, false);
}

void VehiclePerformanceGraph::AddSeries(ui::ShapeMesh& mesh, const Rect& rect, const Series& values,
                                        float scale, float width, Color color, bool dashed) const {
    const auto at = [&](int i) {
        return Vec2(rect.x + rect.width * static_cast<float>(i) / (Samples - 1),
                    rect.y + rect.height * values[i] / scale);
    };
    for (int i = 0; i + 1 < Samples; ++i) {
        // A segment needs both ends, so a line stops at the last sample within the redline.
        if (values[i] < 0.0f || values[i + 1] < 0.0f) continue;
        // Draws two segments, then skips two: after i = 0, it skips 1 and 2, draws 3 and 4, and so
        // on.
        if (dashed && (i + 1) % 4 > 1) continue;
        mesh.AddQuadLine(at(i), at(i + 1), width, color);
    }
}

}  // namespace Tarmavion
