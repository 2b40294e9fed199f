#pragma once

#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace engine {
class ParticleSystem;
}

namespace Tarmavion {

/// The jets that fire behind the car when a boost ramp throws it into the air.
class CrushBoostEffect final : public engine::Component {
public:
    std::vector<engine::Ref<engine::ParticleSystem>> jets;

    /// Fires every jet afresh.
    void Play();
    /// Puts every jet out at once, live particles and all.
    void Clear();

private:
    void OnDisable() override { Clear(); }
};

}  // namespace Tarmavion
