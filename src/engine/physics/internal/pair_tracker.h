#pragma once

#include <cstdint>
#include <deque>

#include "engine/physics/internal/collision_rules.h"
#include "engine/physics/internal/contact_events.h"
#include "engine/physics/internal/shape_tree.h"

namespace engine::physics {

/// Two shapes whose bounds overlap and that may meet.
struct Pair {
    std::array<Shape*, 2> shapes;  ///< contact normals point toward the first
    std::array<int, 2> slots;      ///< where it stands in each shape's list
    bool trigger;
    bool touching = false;  ///< the start of a touch was announced, and its end not yet
    int stepsApart = 0;
    std::uint64_t step = 0;  ///< when it was last examined
    Vector approach = Zero;  ///< the second's velocity less the first's, before the solver
    Contacts contacts;
};

/// Keeps track of what touches what, and notes the events. Only shapes that are awake or were moved
/// are looked at.
class PairTracker {
public:
    PairTracker(const ShapeTree& tree, const CollisionRules& rules, ContactEvents& events)
        : tree(tree), rules(rules), events(events) {}

    void BeginStep();
    /// Finds the contacts of a shape, and wakes the bodies that it touches or has just left.
    void Examine(Shape& shape);
    /// The solid pairs examined in this step.
    std::span<Pair* const> Solid() const { return solid; }
    /// Notes the events of this step, once the impulses are known.
    void EndStep();

    /// Ends every pair of a shape.
    void Forget(Shape& shape);

private:
    Pair* Find(const Shape& a, const Shape& b) const;
    Pair& Make(Shape& a, Shape& b, bool trigger);
    void Drop(Pair& pair);
    void ExamineTrigger(Pair& pair);
    void ExamineSolid(Pair& pair, const Shape& examined, Supports& supports);
    void EndTouch(Pair& pair);

    const ShapeTree& tree;
    const CollisionRules& rules;
    ContactEvents& events;
    ContactFinder finder;

    std::deque<Pair> storage;
    std::vector<Pair*> unused;
    std::vector<Pair*> solid;
    std::vector<Pair*> occupied;  ///< trigger zones with something inside
    std::uint64_t step = 0;
};

}  // namespace engine::physics
