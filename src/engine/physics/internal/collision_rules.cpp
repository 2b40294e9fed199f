/*
 * Filters shape pairs by layer, by body and by joint, with Blocks building on MayMeet.
 */
#include "engine/physics/internal/collision_rules.h"

#include "engine/physics/internal/body.h"
#include "engine/physics/internal/shape.h"

namespace engine::physics {

void CollisionRules::Ignore(int layerA, int layerB, bool ignore) {
    // A layer with an empty mask is turned away before it can index `ignored`.
    if (!Layers::Mask(layerA) || !Layers::Mask(layerB)) return;
    // Both rows are written, which lets Ignores look at just one.
    for (const auto& [row, column] : {std::pair(layerA, layerB), std::pair(layerB, layerA)}) {
        ignored[row] &= ~Layers::Mask(column);
        if (ignore) ignored[row] |= Layers::Mask(column);
    }
}

bool CollisionRules::Ignores(int layerA, int layerB) const {
    return Layers::Mask(layerA) && Layers::Contains(ignored[layerA], layerB);
}

bool CollisionRules::MayMeet(const Shape& a, const Shape& b) const {
    // The null check matters: two shapes without a body do not count as sharing one.
    if (&a == &b || (a.body && a.body == b.body)) return false;
    return !Ignores(a.layer, b.layer) && !Layers::Contains(a.excluded, b.layer) &&
           !Layers::Contains(b.excluded, a.layer);
}

bool CollisionRules::Blocks(const Shape& a, const Shape& b) const {
    if (a.trigger || b.trigger || !MayMeet(a, b)) return false;
    return !a.body || !b.body || !a.body->IsJoinedTo(*b.body);
}

}  // namespace engine::physics
