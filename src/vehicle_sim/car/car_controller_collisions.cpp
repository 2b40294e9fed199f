/*
 * Turns the physics engine's contact callbacks into a player event, damage, crash sounds and
 * sparks. A new contact must be fast enough and then pass the layer filter before it harms the
 * car; a lasting contact only feeds the scraping sparks, which end when it slows or breaks.
 */
#include "vehicle_sim/car/car_controller.h"

#include "engine/physics/collider.h"
#include "engine/physics/collision.h"
#include "vehicle_sim/core/scene_manager.h"

using namespace engine;

namespace Tarmavion {
namespace {

constexpr float CrashSpeed = 5.0f;   ///< m/s
constexpr float ScrapeSpeed = 2.0f;  ///< m/s

// Contacts without points are rejected whatever their speed.
bool TouchesAt(const Collision& collision, float speed) {
    return !collision.contacts.empty() && Length(collision.relativeVelocity) >= speed;
}

}  // namespace

bool Traxvel_CarControllerV3::IsDamaging(const Collision& collision) const {
    return Layers::Contains(damage.damageFilter, collision.collider->Owner().Layer());
}

void Traxvel_CarControllerV3::OnCollisionEnter(const Collision& collision) {
    if (!TouchesAt(collision, CrashSpeed)) return;
    // Raised before the layer filter, so listeners also hear of hits that do no damage.
    if (Traxvel_SceneManager::Instance().activePlayerVehicle == this) {
        OnTraxvelPlayerCollision.Raise(*this, collision);
    }
    if (!IsDamaging(collision)) return;

    if (useDamage) {
        // Damage is bound to the car on its first damaging hit if that has not happened yet,
        // because it needs its car before it handles a collision.
        if (!damage.carController) damage.Initialize(*this);
        damage.ProcessOnCollision(collision);
    }
    if (useCollisionAudio) PlayCrash(Length(collision.impulse));
    if (useCollisionParticles) sparks.Burst(collision, maximumContactSparkle);
}

void Traxvel_CarControllerV3::OnCollisionStay(const Collision& collision) {
    if (!TouchesAt(collision, ScrapeSpeed)) {
        // A contact that slows below 2 m/s has not ended, so no exit callback would stop the
        // sparks.
        sparks.StopScraping();
    } else if (useCollisionParticles && IsDamaging(collision)) {
        sparks.Scrape(collision, maximumContactSparkle);
    }
}

void Traxvel_CarControllerV3::OnCollisionExit(const Collision&) {
    sparks.StopScraping();
}

}  // namespace Tarmavion
