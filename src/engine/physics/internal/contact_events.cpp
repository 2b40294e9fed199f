/*
 * Copies what handlers need out of each pair during the step, then delivers it in one go. Note
 * fills one batch, and Send swaps it out and tells each event twice, once from either side.
 */
#include "engine/physics/internal/contact_events.h"

#include "engine/physics/internal/pair_tracker.h"
#include "engine/physics/rigid_body.h"

namespace engine::physics {

void ContactEvents::Note(ContactPhase phase, const Pair& pair) {
    Event& event = noted.events.emplace_back(
        Event{phase, pair.trigger, pair.shapes[0]->collider, pair.shapes[1]->collider});
    // Triggers and exits carry no contact data, so their point count stays 0.
    if (pair.trigger || phase == ContactPhase::Exit) return;

    event.relativeVelocity = ToVec3(pair.approach);
    event.firstPoint = noted.points.size();
    Real hardest = 0;
    for (const Contact& contact : pair.contacts) {
        const Gap& gap = contact.gap;
        // A point beyond the margin is still reported if it bore an impulse.
        if (gap.distance > ContactMargin && contact.impulse == 0) continue;
        event.impulse += ToVec3(gap.normal * contact.impulse);
        noted.points.push_back({ToVec3(gap.point), ToVec3(gap.normal), float(gap.distance)});
        if (contact.impulse <= hardest) continue;
        hardest = contact.impulse;
        // Keeps the hardest hit in front: impulses 2, 5, 3 end up as 5, 2, 3.
        std::swap(noted.points[event.firstPoint], noted.points.back());
    }
    event.pointCount = noted.points.size() - event.firstPoint;
}

void ContactEvents::Send() {
    sending.events.clear();
    sending.points.clear();
    // The cleared batch becomes `noted`, so an event noted by a handler waits for the next Send
    // and cannot move the points being read.
    std::swap(noted, sending);
    for (Event& event : sending.events) {
        const auto points = std::span(sending.points).subspan(event.firstPoint, event.pointCount);
        Tell(event, points);

        // The other side sees the same hit mirrored, so roles swap and every direction flips, the
        // shared points in place.
        std::swap(event.receiver, event.other);
        event.relativeVelocity *= -1.0f;
        event.impulse *= -1.0f;
        for (ContactPoint& point : points) point.normal *= -1.0f;
        Tell(event, points);
    }
}

void ContactEvents::Tell(const Event& event, std::span<const ContactPoint> points) {
    const auto tell = [&](Object& object) {
        if (event.trigger) return object.Send(event.phase, *event.other);
        object.Send(event.phase,
                    Collision{event.other.Get(), event.other->AttachedBody(), event.receiver.Get(),
                              event.relativeVelocity, event.impulse, points});
    };
    if (!event.receiver || !event.other) return;
    Object& own = event.receiver->Owner();
    // Fetched before the first call, whose handler may destroy either collider; hence the second
    // check before the body's object is told.
    const Ref<RigidBody> body = event.receiver->AttachedBody();
    tell(own);
    if (body && &body->Owner() != &own && event.receiver && event.other) tell(body->Owner());
}

}  // namespace engine::physics
