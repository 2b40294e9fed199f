// Keeps the simulation and the scene's objects in step, in both directions.
#include "engine/physics/internal/link.h"
#include "engine/physics/internal/simulation.h"
#include "engine/physics/internal/wheel.h"
#include "engine/scene/time.h"

namespace engine::physics {

namespace {

/// The nearest simulated body at or above an object.
Body* BodyFrom(const Object* object) {
    // Bodies that are not simulated are passed over, so a collider below one belongs to the next
    // body further up, or to none.
    for (; object; object = object->Parent()) {
        const RigidBody* component = object->Get<RigidBody>();
        if (component && Body::Of(*component).simulation) return &Body::Of(*component);
    }
    return nullptr;
}

/// Adds an item to a list of things to do, unless its flag says that it is there.
template <class T>
void Enlist(std::vector<T*>& list, T& item, bool& listed) {
    if (!std::exchange(listed, true)) list.push_back(&item);
}

template <class T>
void Delist(std::vector<T*>& list, T& item, bool& listed) {
    if (std::exchange(listed, false)) std::erase(list, &item);
}

/// An object tells of a move only once until its pose is read.
void ListenForNextMove(const Object& object) {
    object.PoseVersion();
}

}  // namespace

void Simulation::Add(Body& body) {
    body.simulation = this;
    GoToObject(body);
    // Colliders already simulated may now have a nearer body; Reread finds it and moves them over.
    body.Owner().Search(Inactive::Skip, [&](const Object& object) {
        for (const Collider* collider : object.GetAll<Collider>()) {
            if (Shape::Of(*collider).simulation) NoteChanged(Shape::Of(*collider));
        }
        return false;
    });
}

void Simulation::Remove(Body& body) {
    while (!body.links.empty()) body.links.back()->Release();
    // Must come before the shapes are detached, since that empties the list. Once read again, each
    // shape joins a body further up or becomes free of one.
    NoteShapesChanged(body);
    while (!body.shapes.empty()) Detach(*body.shapes.back());
    PutToSleep(body);
    Delist(outdatedPoses, body, body.poseOutdated);
    // Detaching the shapes has just put the body on this list, so it can be taken off only now.
    Delist(outdatedMasses, body, body.massOutdated);
    body.simulation = nullptr;
    body.trailing = false;
}

void Simulation::Add(Shape& shape) {
    shape.simulation = this;
    NoteChanged(shape);
}

void Simulation::Remove(Shape& shape) {
    Detach(shape);
    Delist(outdatedShapes, shape, shape.outdated);
    Delist(movedShapes, shape, shape.moved);
    shape.simulation = nullptr;
}

void Simulation::Remove(Link& link) {
    link.Release();
    std::erase(links, &link);
}

void Simulation::NoteObjectMoved(Body& body) {
    // The move comes from Show's own write, not from outside, so it is set aside for Show to
    // judge.
    if (writingPose) return carriedBodies.push_back(&body);
    Enlist(outdatedPoses, body, body.poseOutdated);
}

void Simulation::NoteObjectMoved(Shape& shape) {
    if (writingPose) return carriedShapes.push_back(&shape);
    NoteChanged(shape);
}

void Simulation::NoteChanged(Shape& shape) {
    Enlist(outdatedShapes, shape, shape.outdated);
}

void Simulation::NoteShapesChanged(Body& body) {
    for (Shape* shape : body.shapes) NoteChanged(*shape);
}

void Simulation::NoteMassChanged(Body& body) {
    Enlist(outdatedMasses, body, body.massOutdated);
}

void Simulation::NoteMoved(Shape& shape) {
    Enlist(movedShapes, shape, shape.moved);
}

// The order matters, as each stage fills the list of the next: relocating a body notes its shapes,
// and reading a shape notes its body's mass.
void Simulation::CatchUp() {
    if (outdatedPoses.empty() && outdatedShapes.empty() && outdatedMasses.empty()) return;
    for (Body* body : outdatedPoses) TakeObjectPose(*body);
    outdatedPoses.clear();
    for (Shape* shape : outdatedShapes) Reread(*shape);
    outdatedShapes.clear();
    for (Body* body : outdatedMasses) body->UpdateMass();
    outdatedMasses.clear();
    tree.Balance();
}

void Simulation::TakeObjectPose(Body& body) {
    // GoToObject may have taken this pose early on behalf of a body below; the second call then
    // does nothing.
    if (!std::exchange(body.poseOutdated, false)) return;
    const Pose written = body.Owner().WorldPose();
    const Pose before = std::exchange(body.shown, written);
    // Another parent rounds the world pose differently, which is no move.
    const bool shifted = Distance(written.position, before.position) > 1e-4f;
    const bool turned = glm::length(written.rotation - before.rotation) > 1e-6f;
    if (!shifted && !turned) {
        // Keeping the old pose lets small moves add up. Two moves of 0.00006 are each below the
        // limit, but the second is measured from the same start, gives 0.00012 and counts.
        body.shown = before;
        return;
    }

    // An interpolated object trails its body, which must not be set back by being turned.
    if (body.trailing && !shifted) {
        // Relocate overwrites the previous pose. Without putting this position back, the object
        // would jump ahead to its body instead of gliding there.
        const Vec3 cameFrom = body.previous.position;
        Relocate(body, {ToVec3(body.Placement().getOrigin()), written.rotation});
        body.previous.position = cameFrom;
    } else {
        GoToObject(body);
    }
}

// An object below an interpolated body trails with it, so its place on that body is what counts.
void Simulation::GoToObject(Body& body) {
    body.shown = body.Owner().WorldPose();
    Body* carrier = BodyFrom(body.Owner().Parent());
    // The carrier's own pending move must be settled first, since its shown pose and placement are
    // both used below.
    if (carrier) TakeObjectPose(*carrier);
    const bool trailing = carrier && carrier->trailing;
    body.trailing = trailing && !body.kinematic;
    if (!trailing) return Relocate(body, body.shown);
    // With the carrier shown at x = 4 but its body at 5, an object shown at 6 lies 2 away, so its
    // body goes to 7.
    const Transform within = ToTransform(carrier->shown).inverseTimes(ToTransform(body.shown));
    Relocate(body, ToPose(carrier->Placement() * within));
}

void Simulation::Teleport(Body& body, const Pose& pose) {
    body.Owner().SetWorldPose(pose);
    // Read back rather than copied, so that if the write is noted as a move, TakeObjectPose finds
    // no difference and leaves the body alone.
    body.shown = body.Owner().WorldPose();
    body.trailing = false;
    Relocate(body, pose);
}

void Simulation::Relocate(Body& body, const Pose& pose) {
    body.Place(ToTransform(pose));
    // With no distance left between previous and present, the jump is not drawn as a glide.
    body.previous = pose;
    body.target.reset();
    NoteShapesChanged(body);
    Wake(body);
}

void Simulation::Reread(Shape& shape) {
    shape.outdated = false;
    Body* body = BodyFrom(&shape.collider.Owner());
    if (body != shape.body) {
        // Must come before the new body is set, because Detach takes the shape off the lists of
        // the body it still points to.
        Detach(shape);
        shape.body = body;
        if (body) body->shapes.push_back(&shape);
        if (body && shape.wheel) body->wheels.push_back(shape.wheel);
    }
    shape.Read();
    shape.IsTangible() ? tree.Place(shape) : tree.Remove(shape);
    // Noted even when the shape has just left the tree, so that what it was touching is looked at
    // again.
    NoteMoved(shape);
    if (!body) return;
    NoteMassChanged(*body);
    Wake(*body);
}

void Simulation::Detach(Shape& shape) {
    pairs.Forget(shape);
    tree.Remove(shape);
    Body* body = std::exchange(shape.body, nullptr);
    if (!body) return;
    std::erase(body->shapes, &shape);
    // Only real wheels are ever listed, so a null wheel removes nothing.
    std::erase(body->wheels, shape.wheel);
    NoteMassChanged(*body);
}

// Writing a pose moves everything below the object too. A kinematic body there is meant to ride
// along; a dynamic one is put back.
void Simulation::Show(Body& body, const Pose& pose, Showing showing) {
    // Show calls itself and all calls share one list. Each works on the part from this mark on and
    // cuts the list back to it at the end, which leaves the caller's part whole.
    const std::size_t firstCarried = carriedBodies.size();
    writingPose = true;
    body.Owner().SetWorldPose(pose);
    writingPose = false;
    body.shown = body.Owner().WorldPose();
    body.trailing = false;
    // These shapes get their place from their bodies, so the notices are dropped, but the objects
    // must be made ready to tell of the next move.
    for (const Shape* shape : carriedShapes) ListenForNextMove(shape->collider.Owner());
    carriedShapes.clear();

    for (std::size_t i = firstCarried; i < carriedBodies.size(); ++i) {
        Body& carried = *carriedBodies[i];
        if (&carried == &body) continue;
        if (!carried.kinematic) {
            const bool trailing = carried.trailing;
            Show(carried, Pose(carried.shown), showing);
            // The inner Show cleared the flag, though the object is back where it was and trails
            // as before.
            carried.trailing = trailing;
        } else if (showing == Showing::Progress) {
            // A real move: the next CatchUp takes the body to its object. As writingPose is off
            // again, this goes on the list of outdated poses.
            NoteObjectMoved(carried);
        } else {
            // A picture must not move the body, so only the record of what is shown is brought up
            // to date.
            carried.shown = carried.Owner().WorldPose();
        }
    }
    carriedBodies.resize(firstCarried);
}

void Simulation::ShowBetweenSteps() {
    CatchUp();
    const float fraction = Time::StepFraction();
    for (Body* body : awake) {
        if (!body->interpolated || body->IsCarried()) continue;
        const Pose now = ToPose(body->Placement());
        if (now == body->previous) continue;
        // From x = 2 to x = 3 at a fraction of 0.25 the object is drawn at 2.25, while the body
        // stays at 3.
        Show(*body,
             {Lerp(body->previous.position, now.position, fraction),
              Nlerp(body->previous.rotation, now.rotation, fraction)},
             Showing::Picture);
        // Set after Show, which clears it. It tells TakeObjectPose that the object is behind its
        // body, and ShowLastStep that it must be brought level before the next step.
        body->trailing = true;
    }
}

void Simulation::ShowLastStep() {
    CatchUp();
    for (Body* body : awake) {
        if (body->trailing) Show(*body, ToPose(body->Placement()), Showing::Picture);
    }
}

}  // namespace engine::physics
