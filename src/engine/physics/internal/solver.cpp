/*
 * Turns a step's contacts and links into the arrays that Bullet's impulse solver takes, runs it
 * and copies the impulses back. Solve drives this: AddContacts and Enlist fill the arrays, and
 * ToManifoldPoint gives each point a pointer to its contact, which KeepImpulses and WarmSolver
 * follow back. The impulses kept in a contact are where the next solve starts from. Contacts must
 * therefore stay at their addresses until Solve returns.
 */
#include "engine/physics/internal/solver.h"

#include "engine/physics/internal/link.h"

namespace engine::physics {

namespace {

Real Combine(CombineMode mode, Real a, Real b) {
    switch (mode) {
        case CombineMode::Minimum: return std::min(a, b);
        case CombineMode::Multiply: return a * b;
        case CombineMode::Maximum: return std::max(a, b);
        case CombineMode::Average: break;
    }
    return (a + b) / 2;
}

// Shapes without a material share one default instance, so the reference stays valid after the
// call.
const PhysicMaterial& MaterialOf(const Shape& shape) {
    static const PhysicMaterial plain;
    return shape.collider.Material() ? *shape.collider.Material() : plain;
}

btManifoldPoint ToManifoldPoint(Contact& contact, const Pair& pair) {
    constexpr Real SlidingSpeed = 0.1;  // m/s

    const Gap& gap = contact.gap;
    // The local points can stay zero because the solver works from the world positions set below.
    btManifoldPoint point(Zero, Zero, gap.normal, gap.distance);
    point.m_positionWorldOnB = gap.point;
    // The normal points from the second shape to the first, so a distance of -0.02 puts the first
    // shape's point 2 cm inside the second.
    point.m_positionWorldOnA = gap.point + gap.normal * gap.distance;
    point.m_appliedImpulse = contact.impulse;
    point.m_userPersistentData = &contact;

    const PhysicMaterial &a = MaterialOf(*pair.shapes[0]), &b = MaterialOf(*pair.shapes[1]);
    // The cross product with the unit normal leaves only the speed along the surface: an approach
    // of (3, -4, 0) on a normal of (0, 1, 0) gives 3, which is sliding.
    const auto friction = pair.approach.cross(gap.normal).length() > SlidingSpeed
                              ? &PhysicMaterial::dynamicFriction
                              : &PhysicMaterial::staticFriction;
    // When the materials disagree, the mode with the larger enum value wins, so the order of
    // CombineMode matters.
    point.m_combinedFriction =
        Combine(std::max(a.frictionCombine, b.frictionCombine), a.*friction, b.*friction);
    // A contact that is still further apart keeps a restitution of zero, or the bodies would
    // bounce before they touch.
    if (gap.distance <= ContactMargin) {
        point.m_combinedRestitution =
            Combine(std::max(a.bounceCombine, b.bounceCombine), a.bounciness, b.bounciness);
    }
    return point;
}

Contact& ContactOf(const btManifoldPoint& point) {
    return *static_cast<Contact*>(point.m_userPersistentData);
}

void KeepImpulses(const btManifoldPoint& point) {
    Contact& contact = ContactOf(point);
    contact.impulse = point.m_appliedImpulse;
    // Kept as a world vector, because the next solve may choose other friction directions.
    contact.friction = point.m_lateralFrictionDir1 * point.m_appliedImpulseLateral1 +
                       point.m_lateralFrictionDir2 * point.m_appliedImpulseLateral2;
    // Bullet leaves the friction of an unloaded contact as it found it.
    if (contact.impulse == 0) contact.friction = Zero;
}

}  // namespace

// The base setup must run first, as it builds the rows and solver bodies that are changed here.
// Each friction row then gets its share of the kept friction, both as its running total and as a
// push on its two bodies. The two must agree, since the iterations apply only changes to the
// total.
Real Solver::WarmSolver::solveGroupCacheFriendlySetup(btCollisionObject** bodies, int bodyCount,
                                                      btPersistentManifold** manifolds,
                                                      int manifoldCount, btTypedConstraint** joints,
                                                      int jointCount,
                                                      const btContactSolverInfo& settings,
                                                      btIDebugDraw* drawer) {
    const Real result = btSequentialImpulseConstraintSolver::solveGroupCacheFriendlySetup(
        bodies, bodyCount, manifolds, manifoldCount, joints, jointCount, settings, drawer);
    for (int i = 0; i < m_tmpSolverContactFrictionConstraintPool.size(); ++i) {
        btSolverConstraint& row = m_tmpSolverContactFrictionConstraintPool[i];
        // Friction rows hold no contact point themselves; m_frictionIndex leads to the normal row
        // that does.
        const void* point =
            m_tmpSolverContactConstraintPool[row.m_frictionIndex].m_originalContactPoint;
        const Real impulse = ContactOf(*static_cast<const btManifoldPoint*>(point))
                                 .friction.dot(row.m_contactNormal1);
        row.m_appliedImpulse = impulse;
        btSolverBody& a = m_tmpSolverBodyPool[row.m_solverBodyIdA];
        btSolverBody& b = m_tmpSolverBodyPool[row.m_solverBodyIdB];
        // m_contactNormal2 already points the opposite way, so both bodies take the same signed
        // impulse.
        a.internalApplyImpulse(row.m_contactNormal1 * a.internalGetInvMass(),
                               row.m_angularComponentA, impulse);
        b.internalApplyImpulse(row.m_contactNormal2 * b.internalGetInvMass(),
                               row.m_angularComponentB, impulse);
    }
    return result;
}

Solver::Solver() {
    // Only piles need all the rounds; the solver stops once no speed changes by 0.1 mm/s.
    settings.m_numIterations = 30;
    // The residual is a squared speed: 0.0001 m/s squared is 1e-8.
    settings.m_leastSquaresResidualThreshold = 1e-8;
    settings.m_solverMode |= SOLVER_USE_2_FRICTION_DIRECTIONS;
    // Hits slower than 1 m/s do not bounce, which lets things come to rest.
    settings.m_restitutionVelocityThreshold = 1;
    // Overlaps are undone by moving the bodies, never by speeding them up.
    settings.m_splitImpulsePenetrationThreshold = 0;
    settings.m_splitImpulseTurnErp = 0.5;
    settings.m_erp2 = 0.4;
    settings.m_warmstartingFactor = 1;
}

void Solver::Solve(std::span<Pair* const> pairs, std::span<Link* const> links, Real dt) {
    bodies.clear();
    manifolds.clear();
    manifoldPointers.clear();
    constraints.clear();

    for (Pair* pair : pairs) AddContacts(*pair);
    // Pointers are taken only once all manifolds exist, because a growing vector moves its
    // elements.
    for (btPersistentManifold& manifold : manifolds) manifoldPointers.push_back(&manifold);
    for (Link* link : links) {
        Body* own = link->Own();
        Body* other = own ? link->Other(*own) : nullptr;
        const auto moves = [](const Body* body) {
            return body && !body->kinematic && body->awakeIndex >= 0;
        };
        // A null, kinematic or sleeping body does not count as moving. A link with no own body
        // fails both tests and is skipped too.
        if (!moves(own) && !moves(other)) continue;
        Enlist(own);
        Enlist(other);
        constraints.push_back(&link->Prepare());
    }
    if (bodies.empty()) return;

    settings.m_timeStep = dt;
    solver.solveGroup(bodies.data(), static_cast<int>(bodies.size()), manifoldPointers.data(),
                      static_cast<int>(manifolds.size()), constraints.data(),
                      static_cast<int>(constraints.size()), settings, nullptr, nullptr);
    // Enlist takes an index of 0 or more to mean "already listed", so a stale one would keep the
    // body out of the next solve.
    for (btCollisionObject* body : bodies) body->setWorldArrayIndex(-1);

    for (const btPersistentManifold& manifold : manifolds) {
        for (int i = 0; i < manifold.getNumContacts(); ++i)
            KeepImpulses(manifold.getContactPoint(i));
    }
}

// Lists a body once however many pairs and links name it, using Bullet's world array index as the
// mark. Null stands for scenery and gives the ground, which is never listed.
btRigidBody& Solver::Enlist(Body* body) {
    if (!body) return ground;
    if (body->rigid.getWorldArrayIndex() < 0) {
        body->rigid.setWorldArrayIndex(static_cast<int>(bodies.size()));
        bodies.push_back(&body->rigid);
    }
    return body->rigid;
}

void Solver::AddContacts(Pair& pair) {
    for (int i = 0; i < pair.contacts.Size(); ++i) {
        // A manifold holds four points and would replace one to take a fifth, so ten contacts are
        // split into 4, 4 and 2.
        if (i % MANIFOLD_CACHE_SIZE == 0) {
            const btRigidBody& first = Enlist(pair.shapes[0]->body);
            // The huge thresholds keep the solver from skipping a point for its distance.
            manifolds.emplace_back(&first, &Enlist(pair.shapes[1]->body), 0, BT_LARGE_FLOAT,
                                   BT_LARGE_FLOAT);
        }
        manifolds.back().addManifoldPoint(ToManifoldPoint(pair.contacts[i], pair));
    }
}

}  // namespace engine::physics
