#pragma once

#include "engine/core/geometry.h"
#include "engine/render/render_fwd.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace engine {
class MeshRenderer;
class ParticleSystem;
}  // namespace engine

namespace Tarmavion {

/// A ring in the air that the car's centre of mass must fly through, forwards, once.
class CrushAirRing final : public engine::Component {
public:
    float clearanceRadius = 1.48f;  ///< m
    engine::Ref<engine::MeshRenderer> rim;
    engine::MaterialPtr clearedMaterial;
    engine::Ref<engine::ParticleSystem> flames;

    /// Clears the ring when the step from `from` to `to` passes forwards within its radius.
    bool TryClear(engine::Vec3 from, engine::Vec3 to);
    bool Cleared() const { return cleared; }

private:
    void OnCreate() override;

    engine::Pose plane;
    float clearanceSquared = 0.0f;
    bool cleared = false;
};

}  // namespace Tarmavion
