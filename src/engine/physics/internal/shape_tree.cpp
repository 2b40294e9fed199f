#include "engine/physics/internal/shape_tree.h"

namespace engine::physics {

void ShapeTree::Place(Shape& shape) {
    // A shape that moves is filed with room to spare, so that most steps leave the tree alone.
    constexpr Real Slack = 0.3;

    if (shape.leaf && shape.stillLeaf != shape.IsScenery()) Remove(shape);
    btDbvtVolume volume = btDbvtVolume::FromMM(shape.bounds.min, shape.bounds.max);
    if (shape.leaf) {
        Set& set = SetOf(shape);
        if (set.tree.update(shape.leaf, volume, Slack)) ++set.refiled;
    } else {
        shape.stillLeaf = shape.IsScenery();
        shape.leaf = SetOf(shape).tree.insert(volume, &shape);
    }
}

void ShapeTree::Remove(Shape& shape) {
    if (!shape.leaf) return;
    Set& set = SetOf(shape);
    set.tree.remove(std::exchange(shape.leaf, nullptr));
    set.balancedSize = std::min(set.balancedSize, set.tree.m_leaves + 16);
    // The turns start again from the same branch, so that the same scene builds the same tree.
    if (!set.tree.m_root) set.tree.m_opath = 0;
}

void ShapeTree::Balance() {
    for (Set* set : {&still, &moving}) {
        if (set->tree.m_leaves < set->balancedSize + set->balancedSize / 2) continue;
        set->tree.optimizeTopDown(/*bu_treshold=*/4);
        set->balancedSize = set->tree.m_leaves;
    }
}

void ShapeTree::Settle() {
    if (!std::exchange(moving.refiled, 0)) return;
    moving.tree.optimizeIncremental(/*passes=*/1);
}

}  // namespace engine::physics
