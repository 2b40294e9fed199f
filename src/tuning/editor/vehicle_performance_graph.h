#pragma once

#include <array>

#include "engine/core/curve.h"
#include "engine/ui/graphics/graphic.h"

namespace Tarmavion {

/// The torque and power chart of the performance screen: the car's curves over the factory's,
/// dashed, on a grid.
class VehiclePerformanceGraph final : public engine::ui::Graphic {
public:
    static constexpr int Samples = 80;

    /// Samples both curves between two engine speeds; beyond its redline a curve is not drawn.
    void Show(const engine::Curve* current, const engine::Curve* stock, float minRpm, float maxRpm,
              float redline, float stockRedline);
    /// Leaves the grid alone.
    void Clear();

    float PeakTorque() const { return peakTorque; }
    float PeakPower() const { return peakPower; }
    /// The top of each axis, in whole hundreds of N·m and whole fifties of horsepower.
    float TorqueScale() const { return torqueScale; }
    float PowerScale() const { return powerScale; }
    bool Populated() const { return populated; }

private:
    using Series = std::array<float, Samples>;  ///< -1 beyond the redline

    void BuildMesh(engine::ui::ShapeMesh& mesh, const engine::Rect& rect) override;
    void AddSeries(engine::ui::ShapeMesh& mesh, const engine::Rect& rect, const Series& values,
                   float scale, float width, engine::Color color, bool dashed) const;

    Series torque{}, power{}, stockTorque{}, stockPower{};
    bool populated = false;
    float peakTorque = 0.0f, peakPower = 0.0f, torqueScale = 0.0f, powerScale = 0.0f;
};

}  // namespace Tarmavion
