#pragma once

namespace engine {
class Curve;
}

namespace Tarmavion {

/// Horsepower from N·m and rpm; 0 where that would be negative or not finite.
float Horsepower(float torque, float rpm);

/// The peak of a torque curve's power between two engine speeds, in horsepower per tonne.
/// It is 0 for a missing curve and for senseless figures.
float PowerToWeight(const engine::Curve* torqueCurve, float minRpm, float maxRpm, float massKg);

}  // namespace Tarmavion
