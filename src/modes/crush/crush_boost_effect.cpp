/*
 * Starts and puts out the jets, skipping null ones; Play clears them first, so that nothing is
 * left of an earlier boost.
 */
#include "modes/crush/crush_boost_effect.h"

#include "engine/render/particle_system.h"

using namespace engine;

namespace Tarmavion {

void CrushBoostEffect::Play() {
    Clear();
    for (const Ref<ParticleSystem>& jet : jets) {
        if (jet) jet->Play();
    }
}

void CrushBoostEffect::Clear() {
    for (const Ref<ParticleSystem>& jet : jets) {
        if (!jet) continue;
        jet->Stop();
        jet->Clear();
    }
}

}  // namespace Tarmavion
