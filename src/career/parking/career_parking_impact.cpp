/*
 * Turns collision events into reported knocks. Each event is reduced to its hardest contact that
 * is not ground, dropped if too slow, and then checked against a small table of recently hit
 * things before the callback hears of it. Without a callback, events are ignored.
 */
#include "career/parking/career_parking_impact.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/collision.h"
#include "engine/scene/time.h"

namespace Tarmavion::Career {

using namespace engine;

namespace {

constexpr float GroundNormalY = 0.65f;  ///< steeper normals are the road under the wheels

}  // namespace

void CareerParkingImpact::Bind(std::function<void(float)> callback) {
    contactIds.fill(nullptr);
    contactTimes.fill(0.0);
    contactCount = 0;
    nextContact = 0;
    onImpact = std::move(callback);
}

void CareerParkingImpact::Unbind() {
    onImpact = nullptr;
}

void CareerParkingImpact::OnCollisionEnter(const Collision& collision) {
    if (!onImpact) return;
    float severity = 0.0f;
    for (const ContactPoint& contact : collision.contacts) {
        if (std::abs(contact.normal.y) >= GroundNormalY) continue;
        // Only speed into the surface counts: sliding along a wall at 10 m/s while pressing in at
        // 0.3 m/s gives 0.3 and is not reported.
        severity =
            std::max(severity, std::abs(glm::dot(collision.relativeVelocity, contact.normal)));
    }
    if (severity < MinimumImpactSpeed) return;
    // Colliders that share a body count as one thing.
    const void* key = collision.body ? static_cast<const void*>(collision.body)
                                     : static_cast<const void*>(collision.collider);
    if (!Admit(key, Time::Now())) return;
    onImpact(severity);
}

bool CareerParkingImpact::Admit(const void* key, double now) {
    for (int i = 0; i < contactCount; ++i) {
        if (contactIds[i] != key) continue;
        // A refused knock leaves the time alone: of hits at 0, 0.4 and 0.6 seconds, the first and
        // third are reported.
        if (now - contactTimes[i] < ImpactCooldown) return false;
        contactTimes[i] = now;
        return true;
    }
    // A new thing: the next free entry, then the oldest in turn.
    int slot = contactCount;
    if (contactCount < ContactCacheSize) {
        ++contactCount;
    } else {
        // A full table is overwritten in rotation from entry 0, however recently an entry was
        // renewed.
        slot = nextContact;
        nextContact = (nextContact + 1) % ContactCacheSize;
    }
    contactIds[slot] = key;
    contactTimes[slot] = now;
    return true;
}

}  // namespace Tarmavion::Career
