/*
 * Runs the physics step over the awake bodies and the shapes that were moved, driven by the
 * world's phases. Step takes up the noted changes, then finds contacts, adds forces, solves, moves
 * the bodies and lets still ones sleep. Each stage feeds the next: finding contacts may wake more
 * bodies, the solver takes the solid pairs found, and the same pairs decide who sleeps together.
 * The stages share the awake list, in which a body's awakeIndex is its slot, or negative while it
 * sleeps.
 */
#include "engine/physics/internal/simulation.h"

#include "engine/core/log.h"
#include "engine/physics/internal/link.h"
#include "engine/physics/internal/tunnelling.h"
#include "engine/physics/internal/wheel.h"
#include "engine/scene/time.h"
#include "engine/scene/world.h"

namespace engine::physics {

namespace {

constexpr Real SecondsToSleep = 0.5;

// Climbs to the root, the body that is its own island, and shortens the chain on the way so that
// later climbs are quick.
Body& IslandOf(Body& body) {
    Body* root = &body;
    while (root->island != root) root = root->island = root->island->island;
    return *root;
}

/// The more restless of the two islands speaks for both.
void JoinIslands(Body* a, Body* b) {
    // Only awake bodies had their island reset in this step; a sleeping one may still point into
    // an old island.
    if (!a || !b || a->awakeIndex < 0 || b->awakeIndex < 0) return;
    Body *first = &IslandOf(*a), *second = &IslandOf(*b);
    if (first->stillSeconds > second->stillSeconds) std::swap(first, second);
    second->island = first;
}

}  // namespace

bool AcceptFinite(bool finite, const Component& component, std::string_view what) {
    if (!finite)
        LogError("\"{}\" was given a {} that is not finite.", component.Owner().Path(), what);
    return finite;
}

Simulation::Simulation() {
    World& world = World::Current();
    phases += world.On(Phase::BeforeStep).Subscribe([this] { ShowLastStep(); });
    phases += world.On(Phase::Solve).Subscribe([this] { Step(); });
    phases += world.On(Phase::Contacts).Subscribe([this] { events.Send(); });
    phases += world.On(Phase::Interpolate).Subscribe([this] { ShowBetweenSteps(); });
}

Simulation& Simulation::Current() {
    Simulation& simulation = PerRun<Simulation>();
    simulation.CatchUp();
    return simulation;
}

void Simulation::IgnoreLayers(int layerA, int layerB, bool ignore) {
    rules.Ignore(layerA, layerB, ignore);
    tree.ForEachIn({Uniform(-Infinity), Uniform(Infinity)}, [&](Shape& shape) {
        // A pair has a shape on either side, so examining those of one layer again is enough to
        // reach every pair between the two.
        if (shape.layer == layerA) NoteMoved(shape);
    });
}

void Simulation::Step() {
    const Real dt = Time::Step();
    CatchUp();
    for (Link* link : links) link->Update(solver.Ground());
    for (Body* body : awake) {
        if (body->kinematic) body->AimAtTarget(dt);
    }
    FindContacts();
    // Taken after FindContacts so that bodies woken there are included. MoveBodies falls back on
    // this pose, and the pictures between steps start from it.
    for (Body* body : awake) body->previous = ToPose(body->Placement());

    ApplyForces(dt);
    solver.Solve(pairs.Solid(), links, dt);
    pairs.EndStep();
    MoveBodies(dt);
    LetIslandsSleep(dt);
}

// A body that is woken joins the end of the list and wakes its own neighbours in turn.
void Simulation::FindContacts() {
    pairs.BeginStep();
    for (Shape* shape : movedShapes) {
        shape->moved = false;
        // Shapes of awake bodies are left to the loop below, which would otherwise examine them
        // twice.
        if (!shape->body || shape->body->awakeIndex < 0) pairs.Examine(*shape);
    }
    movedShapes.clear();

    // Goes by index because Wake appends to this list meanwhile, which would invalidate iterators;
    // the size is read anew so that the newcomers get their turn.
    for (std::size_t i = 0; i < awake.size(); ++i) {
        Body& body = *awake[i];
        for (Shape* shape : body.shapes) {
            if (!shape->wheel) pairs.Examine(*shape);
        }
        for (Wheel* wheel : body.wheels) wheel->Probe(tree, rules, Time::Step());
        for (const Link* link : body.links) {
            Body* other = link->Other(body);
            if (other && !other->kinematic && other->awakeIndex < 0) Wake(*other);
        }
    }
}

void Simulation::ApplyForces(Real dt) {
    for (Body* body : awake) {
        if (body->kinematic) continue;
        const Motion gain = body->TakeForces(dt);
        if (body->wheels.empty()) {
            const Motion motion = body->Velocities();
            body->SetVelocities({motion.linear + gain.linear, motion.angular + gain.angular});
        } else {
            DriveOnWheels(*body, gain, dt);
        }
    }
}

void Simulation::MoveBodies(Real dt) {
    PreventTunnelling(awake, tree, rules, dt);
    for (Body* body : awake) {
        if (!body->kinematic) body->CapSpin();
        body->Integrate(dt);
        if (!AcceptFinite(IsFinitePose(ToPose(body->Placement())), body->component, "motion")) {
            // Back to the pose from before the solver, at rest, so that the bad values do not
            // reach the tree or the object.
            body->Place(ToTransform(body->previous));
            body->SetVelocities({});
            for (Wheel* wheel : body->wheels) wheel->Reset();
        }

        const Transform pose = body->Placement();
        for (Shape* shape : body->shapes) {
            if (!shape->leaf) continue;
            shape->Follow(pose);
            tree.Place(*shape);
        }
        for (Wheel* wheel : body->wheels) wheel->Finish(dt);
    }
    tree.Settle();
    for (Body* body : awake) {
        if (!body->IsCarried()) Show(*body, ToPose(body->Placement()), Showing::Progress);
    }
}

// Bodies that touch or are joined sleep only together, or one would keep waking the others.
void Simulation::LetIslandsSleep(Real dt) {
    for (Body* body : awake) {
        body->island = body;
        // A body with wheels stays at zero and so keeps its whole island awake. Likewise, islands
        // still for 0.1 and 0.7 seconds join as one at 0.1, and neither sleeps yet.
        body->stillSeconds = body->wheels.empty() && body->IsStill() ? body->stillSeconds + dt : 0;
    }
    for (const Pair* pair : pairs.Solid()) {
        if (!pair->contacts.Empty()) JoinIslands(pair->shapes[0]->body, pair->shapes[1]->body);
    }
    for (const Link* link : links) {
        if (link->Own()) JoinIslands(link->Own(), link->Other(*link->Own()));
    }
    // Runs backwards because PutToSleep moves the last body into the freed slot; that one has then
    // already been looked at.
    for (std::size_t i = awake.size(); i-- > 0;) {
        if (IslandOf(*awake[i]).stillSeconds > SecondsToSleep) PutToSleep(*awake[i]);
    }
}

void Simulation::Wake(Body& body) {
    body.stillSeconds = 0;
    if (body.awakeIndex >= 0) return;
    body.awakeIndex = static_cast<int>(awake.size());
    awake.push_back(&body);
}

void Simulation::PutToSleep(Body& body) {
    if (body.awakeIndex < 0) return;
    // The last body takes over the slot, so removal costs the same however long the list is, but
    // the order of the list changes. When the body is itself the last, its index is set to -1 only
    // afterwards.
    awake.back()->awakeIndex = body.awakeIndex;
    awake[body.awakeIndex] = awake.back();
    awake.pop_back();
    body.awakeIndex = -1;
    body.acceleration = {};
    body.SetVelocities({});
    body.previous = ToPose(body.Placement());
}

}  // namespace engine::physics
