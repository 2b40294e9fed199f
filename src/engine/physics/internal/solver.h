#pragma once

#include <BulletCollision/NarrowPhaseCollision/btPersistentManifold.h>
#include <BulletDynamics/ConstraintSolver/btSequentialImpulseConstraintSolver.h>

#include <span>
#include <vector>

#include "engine/physics/internal/body.h"
#include "engine/physics/internal/pair_tracker.h"

namespace engine::physics {

/// Hands a step's contacts and joints to Bullet's solver.
class Solver {
public:
    Solver();

    /// Changes the bodies' velocities, eases them out of overlaps and fills in the impulses.
    void Solve(std::span<Pair* const> pairs, std::span<Link* const> links, Real dt);

    /// The immovable body that stands for all scenery.
    btRigidBody& Ground() { return ground; }

private:
    /// Starts friction, too, from the last step's impulses. Without that a tall stack creeps.
    class WarmSolver final : public btSequentialImpulseConstraintSolver {
        Real solveGroupCacheFriendlySetup(btCollisionObject** bodies, int bodyCount,
                                          btPersistentManifold** manifolds, int manifoldCount,
                                          btTypedConstraint** joints, int jointCount,
                                          const btContactSolverInfo& settings,
                                          btIDebugDraw* drawer) override;
    };

    btRigidBody& Enlist(Body* body);
    void AddContacts(Pair& pair);

    WarmSolver solver;
    btContactSolverInfo settings;
    btRigidBody ground{0, nullptr, nullptr};

    std::vector<btCollisionObject*> bodies;
    std::vector<btPersistentManifold> manifolds;
    std::vector<btPersistentManifold*> manifoldPointers;
    std::vector<btTypedConstraint*> constraints;
};

}  // namespace engine::physics
