/*
 * Finds which shapes meet, keeps each pair from step to step, and reports when touches begin, last
 * and end. A step runs BeginStep, then Examine for shapes, then EndStep once the solver has left
 * its impulses in the contacts of `solid`. A pair is listed by both of its shapes, and its step
 * stamp tells whether it was already handled in this step. Shapes must be forgotten before they go
 * away, because pairs point to them.
 */
#include "engine/physics/internal/pair_tracker.h"

#include "engine/physics/internal/body.h"
#include "engine/physics/internal/simulation.h"

namespace engine::physics {

namespace {

/// A touch outlasts a hop of this many steps, so that a rattling contact begins only once.
constexpr int GraceSteps = 4;

bool IsAwake(const Shape& shape) {
    return shape.body && shape.body->awakeIndex >= 0;
}

/// A trigger that lies on the ground, as a waiting prop does, is not a zone with something inside.
bool LiesOnScenery(const Pair& pair) {
    return std::ranges::any_of(
        pair.shapes, [](const Shape* shape) { return shape->IsScenery() && !shape->trigger; });
}

void WakeBodies(const Pair& pair) {
    for (Shape* shape : pair.shapes) {
        if (shape->IsDynamic() && !IsAwake(*shape)) shape->body->simulation->Wake(*shape->body);
    }
}

/// Hands each contact the impulse that its forerunner took, for the solver to start from.
void CarryImpulses(Contacts& from, Contacts& to, const Transform& pose) {
    constexpr Real SameSpot = 0.05;
    for (Contact& contact : to) {
        // Points are compared in the first shape's own space, so a contact is recognised after the
        // shape has moved.
        contact.localPoint = pose.invXform(contact.gap.point);
        for (Contact& old : from) {
            if (old.localPoint.distance(contact.localPoint) > SameSpot) continue;
            if (old.gap.normal.dot(contact.gap.normal) < 0.9) continue;
            // Taking the impulse out of the old contact keeps it from being handed on twice: if
            // two new contacts lie near an old one with impulse 6, the first gets 6 and the second
            // 0.
            contact.impulse += std::exchange(old.impulse, 0);
            contact.friction += std::exchange(old.friction, Zero);
        }
    }
}

}  // namespace

void PairTracker::BeginStep() {
    ++step;
    solid.clear();
}

void PairTracker::Examine(Shape& shape) {
    Supports supports;
    const auto meet = [&](Shape& other) {
        const bool trigger = shape.trigger || other.trigger;
        // Two pieces of scenery never form a trigger pair, and a solid pair needs at least one
        // dynamic shape.
        const bool wanted =
            trigger ? !(shape.IsScenery() && other.IsScenery()) && rules.MayMeet(shape, other)
                    : (shape.IsDynamic() || other.IsDynamic()) && rules.Blocks(shape, other);
        if (!wanted || !(shape.geometry.AsConvex() || other.geometry.AsConvex())) return;

        Pair* pair = Find(shape, other);
        // The pair was already handled when the other shape was examined.
        if (pair && pair->step == step) return;
        // A shape may have changed since the pair was made. The examining methods need a convex
        // first shape and the right trigger flag, so such a pair is dropped and made anew.
        if (pair && (pair->trigger != trigger || !pair->shapes[0]->geometry.AsConvex())) {
            Drop(*std::exchange(pair, nullptr));
        }
        if (!pair) pair = &Make(shape, other, trigger);
        pair->step = step;
        trigger ? ExamineTrigger(*pair) : ExamineSolid(*pair, shape, supports);
    };
    if (shape.leaf) tree.ForEachIn(shape.bounds.Grown(ContactMargin), meet);
    // This waits until the walk is over, because ExamineSolid still reads the supports of the last
    // examination.
    if (IsAwake(shape)) shape.supports = supports;

    // Drop moves the last pair into the freed slot. Going backwards, that one has already been
    // dealt with, so none is skipped.
    for (std::size_t i = shape.pairs.size(); i-- > 0;) {
        Pair& pair = *shape.pairs[i];
        if (pair.step == step) continue;
        if (pair.trigger || !pair.touching) {
            Drop(pair);
            continue;
        }
        WakeBodies(pair);
        // A touching solid pair that was not met stays on, without contacts, so that EndStep can
        // count its steps apart.
        pair.step = step;
        pair.contacts.Clear();
        solid.push_back(&pair);
    }
}

void PairTracker::ExamineTrigger(Pair& pair) {
    const bool overlap = pair.shapes[1]->geometry.Overlaps(*pair.shapes[0]->geometry.AsConvex());
    if (!overlap) return EndTouch(pair);
    if (!pair.touching) {
        pair.touching = true;
        events.Note(ContactPhase::Enter, pair);
        if (!LiesOnScenery(pair)) occupied.push_back(&pair);
    }
    // Pairs on scenery get Stay only when examined. The others get it from EndStep through
    // `occupied`, whether or not they were examined.
    if (LiesOnScenery(pair)) events.Note(ContactPhase::Stay, pair);
}

void PairTracker::ExamineSolid(Pair& pair, const Shape& examined, Supports& supports) {
    const auto [first, second] = pair.shapes;
    const Convex& convex = *first->geometry.AsConvex();
    Supports unwanted;
    const bool scenery = second->IsScenery();
    // Supports are gathered only for the examined shape, and only against scenery; otherwise they
    // go to `unwanted`.
    Contacts found = finder.Find(convex, second->geometry, scenery ? first->supports : Supports(),
                                 scenery && first == &examined ? supports : unwanted);
    if (!found.Empty() || !pair.contacts.Empty()) WakeBodies(pair);

    // The blow of a crash is over; starting from it would throw the two apart.
    constexpr Real CrashSpeed = 1;
    // `approach` still holds the speeds of the last examination. A first shape that fell at 5 onto
    // resting ground, with the normal up, gives 5, so its old impulses are discarded.
    if (!pair.contacts.Empty() && pair.approach.dot(pair.contacts[0].gap.normal) > CrashSpeed) {
        pair.contacts.Clear();
    }
    // This must come before the old contacts are overwritten, since it takes their impulses and
    // also sets each new contact's local point.
    CarryImpulses(pair.contacts, found, convex.pose);
    pair.contacts = found;
    const auto velocity = [](const Shape* shape) {
        return shape->body ? shape->body->rigid.getLinearVelocity() : Zero;
    };
    pair.approach = velocity(second) - velocity(first);
    solid.push_back(&pair);
}

void PairTracker::EndStep() {
    for (Pair* pair : solid) {
        // A touch begins only with an impulse or a gap under 1e-3; a contact that is merely near
        // does not start one. Once begun, any contact keeps it going.
        const bool pressed = std::ranges::any_of(pair->contacts, [](const Contact& contact) {
            return contact.impulse > 0 || contact.gap.distance < 1e-3;
        });
        if (pressed || (pair->touching && !pair->contacts.Empty())) {
            events.Note(pair->touching ? ContactPhase::Stay : ContactPhase::Enter, *pair);
            pair->touching = true;
            pair->stepsApart = 0;
        } else if (pair->touching && ++pair->stepsApart > GraceSteps) {
            EndTouch(*pair);
        }
    }
    for (const Pair* pair : occupied) events.Note(ContactPhase::Stay, *pair);
}

void PairTracker::Forget(Shape& shape) {
    while (!shape.pairs.empty()) Drop(*shape.pairs.back());
}

Pair* PairTracker::Find(const Shape& a, const Shape& b) const {
    // Searches the shorter of the two lists; the call repeats at most once.
    if (b.pairs.size() < a.pairs.size()) return Find(b, a);
    for (Pair* pair : a.pairs) {
        if (pair->shapes[0] == &b || pair->shapes[1] == &b) return pair;
    }
    return nullptr;
}

Pair& PairTracker::Make(Shape& a, Shape& b, bool trigger) {
    if (unused.empty()) unused.push_back(&storage.emplace_back());
    Pair& pair = *unused.back();
    unused.pop_back();

    // The convex shape goes first, and of two convex shapes scenery goes second, where
    // ExamineSolid looks for it. A floor box met by a crate is therefore swapped.
    const bool swapped = !a.geometry.AsConvex() || (a.IsScenery() && b.geometry.AsConvex());
    // Assigning a whole new value also clears what a reused pair held before.
    pair = {.shapes = {swapped ? &b : &a, swapped ? &a : &b}, .trigger = trigger};
    for (int side = 0; side < 2; ++side) {
        pair.slots[side] = static_cast<int>(pair.shapes[side]->pairs.size());
        pair.shapes[side]->pairs.push_back(&pair);
    }
    return pair;
}

void PairTracker::Drop(Pair& pair) {
    if (!pair.contacts.Empty()) WakeBodies(pair);
    EndTouch(pair);
    for (int side = 0; side < 2; ++side) {
        Shape* shape = pair.shapes[side];
        Pair* last = shape->pairs.back();
        // The last pair fills the gap, so its slot on this shape's side must follow, or a later
        // Drop would remove the wrong entry. If the pair is itself the last, this changes nothing.
        last->slots[last->shapes[0] == shape ? 0 : 1] = pair.slots[side];
        shape->pairs[pair.slots[side]] = last;
        shape->pairs.pop_back();
    }
    unused.push_back(&pair);
}

void PairTracker::EndTouch(Pair& pair) {
    // Clearing the flag first means one Exit per touch, however often this is called.
    if (!std::exchange(pair.touching, false)) return;
    events.Note(ContactPhase::Exit, pair);
    if (pair.trigger) std::erase(occupied, &pair);
}

}  // namespace engine::physics
