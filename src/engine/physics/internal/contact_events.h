#pragma once

#include <vector>

#include "engine/physics/collision.h"
#include "engine/scene/object.h"

namespace engine::physics {

struct Pair;

/// Holds a step's events back until the solver is done, so that handlers may change anything.
class ContactEvents {
public:
    void Note(ContactPhase phase, const Pair& pair);
    /// Tells both sides of each event. One whose collider has been destroyed is dropped.
    void Send();

private:
    struct Event {
        ContactPhase phase;
        bool trigger;
        Ref<Collider> receiver;
        Ref<Collider> other;
        Vec3 relativeVelocity;
        Vec3 impulse;
        std::size_t firstPoint = 0;
        std::size_t pointCount = 0;
    };
    struct Batch {
        std::vector<Event> events;
        std::vector<ContactPoint> points;
    };

    static void Tell(const Event& event, std::span<const ContactPoint> points);

    Batch noted;
    Batch sending;
};

}  // namespace engine::physics
