#pragma once

#include "engine/core/math.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace engine {
class ParticleSystem;
}

namespace Tarmavion {

/// A burst of dust and wood chips where something is smashed, carried along by the hitter's speed.
/// Destruction levels and free roam's smashable props share it.
class CrushDestructionEffect final : public engine::Component {
public:
    engine::Ref<engine::ParticleSystem> dust;
    engine::Ref<engine::ParticleSystem> chips;
    int dustCount = 48;  ///< particles of a full-strength hit
    int chipCount = 28;
    float dustVelocityInheritance = 0.9f;  ///< share of the hitter's velocity the particles take
    float chipVelocityInheritance = 1.05f;
    float maximumInheritedSpeed = 40.0f;  ///< m/s

    /// One burst at a world point, thrown along `direction` by a hit at `speed` m/s from something
    /// moving at `vehicleVelocity`.
    void Play(engine::Vec3 point, engine::Vec3 direction, float speed,
              engine::Vec3 vehicleVelocity);

private:
    void OnDisable() override;
};

}  // namespace Tarmavion
