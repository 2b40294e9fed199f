#pragma once

#include <string_view>
#include <vector>

#include "engine/core/signal.h"
#include "engine/physics/internal/solver.h"

namespace engine::physics {

/// Returns `finite`, having logged an error that names the component's object when it is false.
bool AcceptFinite(bool finite, const Component& component, std::string_view what);

/// The physics of one run.
///
/// Bullet supplies the bounding trees, the distance tests, the joints and the solver. The loop
/// around them is ours, because its own world filters and reports by body and not by collider, and
/// visits every body in every step. Here a step touches only what is awake or was moved.
class Simulation {
public:
    Simulation();

    /// The run's simulation, up to date with everything that was done to the objects.
    static Simulation& Current();

    const ShapeTree& Tree() const { return tree; }
    const CollisionRules& Rules() const { return rules; }
    void IgnoreLayers(int layerA, int layerB, bool ignore);

    // Components coming, going and changing. Changes are only noted until the next CatchUp.

    void Add(Body& body);
    void Remove(Body& body);
    void Add(Shape& shape);
    void Remove(Shape& shape);
    void Add(Link& link) { links.push_back(&link); }
    void Remove(Link& link);
    void NoteObjectMoved(Body& body);
    void NoteObjectMoved(Shape& shape);
    void NoteChanged(Shape& shape);
    void NoteShapesChanged(Body& body);
    void CatchUp();

    void Teleport(Body& body, const Pose& pose);
    void Wake(Body& body);
    void PutToSleep(Body& body);

private:
    void Step();
    void FindContacts();
    void ApplyForces(Real dt);
    void MoveBodies(Real dt);
    void LetIslandsSleep(Real dt);

    void TakeObjectPose(Body& body);
    void GoToObject(Body& body);
    void Relocate(Body& body, const Pose& pose);
    void Reread(Shape& shape);
    void Detach(Shape& shape);
    void NoteMassChanged(Body& body);
    void NoteMoved(Shape& shape);

    /// Whether a pose that is shown is where the body has got to, or only a picture between steps.
    enum class Showing { Progress, Picture };
    void Show(Body& body, const Pose& pose, Showing showing);
    void ShowBetweenSteps();
    void ShowLastStep();

    ShapeTree tree;
    CollisionRules rules;
    ContactEvents events;
    PairTracker pairs{tree, rules, events};
    Solver solver;

    std::vector<Body*> awake;
    std::vector<Link*> links;
    std::vector<Body*> outdatedPoses;
    std::vector<Body*> outdatedMasses;
    std::vector<Shape*> outdatedShapes;
    std::vector<Shape*> movedShapes;

    // While a pose is written to an object: what hangs below it and was moved along.
    bool writingPose = false;
    std::vector<Body*> carriedBodies;
    std::vector<Shape*> carriedShapes;

    Subscriptions phases;
};

}  // namespace engine::physics
