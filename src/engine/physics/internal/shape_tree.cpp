#include "engine/physics/internal/shape_tree.h"

namespace engine::physics {

void ShapeTree::Place(Shape& shape) {
    // A shape that moves is filed with room to spare, so that most steps leave the tree alone.
    constexpr Real Slack = 0.3;

    btDbvtVolume volume = btDbvtVolume::FromMM(shape.bounds.min, shape.bounds.max);
    if (shape.leaf) {
        tree.update(shape.leaf, volume, Slack);
    } else {
        shape.leaf = tree.insert(volume, &shape);
    }
}

void ShapeTree::Remove(Shape& shape) {
    if (shape.leaf) tree.remove(std::exchange(shape.leaf, nullptr));
    balancedSize = std::min(balancedSize, tree.m_leaves + 16);
}

void ShapeTree::Balance() {
    if (tree.m_leaves < balancedSize + balancedSize / 2) return;
    tree.optimizeTopDown(/*bu_treshold=*/4);
    balancedSize = tree.m_leaves;
}

}  // namespace engine::physics
