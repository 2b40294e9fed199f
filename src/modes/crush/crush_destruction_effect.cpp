#include "modes/crush/crush_destruction_effect.h"

#include "engine/render/particle_system.h"
#include "engine/scene/object.h"
#include "modes/crush/rules/crush_feedback.h"

using namespace engine;

namespace Tarmavion {

namespace {

/// Starts a system, emits its share of the burst and lends every live particle the hitter's speed.
void Burst(ParticleSystem* system, float share, int fullCount, Vec3 inherited) {
    if (!system) return;
    system->Play();
    system->Emit(CrushFeedback::BurstCount(share, fullCount, system->maxParticles));
    for (Particle& particle : system->Particles()) particle.velocity += inherited;
}

}  // namespace

void CrushDestructionEffect::Play(Vec3 point, Vec3 direction, float speed, Vec3 vehicleVelocity) {
    // Thrown up as well as along the hit, so that the dust rises off the ground.
    const Vec3 raised = direction + Axis::Up * 0.55f;
    const float length = Length(raised);
    const Vec3 aim = length < 1e-5f ? Vec3(0.0f) : raised / length;
    Owner().SetWorldPose({point + Axis::Up * 0.25f, LookRotation(aim, Axis::Up)});

    const float share = CrushFeedback::BurstShare(speed);
    const Vec3 inherited = CrushFeedback::InheritedVelocity(vehicleVelocity, maximumInheritedSpeed);
    Burst(dust.Get(), share, dustCount, inherited * Clamp(dustVelocityInheritance, 0.0f, 2.0f));
    Burst(chips.Get(), share, chipCount, inherited * Clamp(chipVelocityInheritance, 0.0f, 2.0f));
}

void CrushDestructionEffect::OnDisable() {
    for (ParticleSystem* system : {dust.Get(), chips.Get()}) {
        if (!system) continue;
        system->Stop();
        system->Clear();
    }
}

}  // namespace Tarmavion
