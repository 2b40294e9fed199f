#pragma once

#include <array>

#include "engine/scene/layers.h"

namespace engine::physics {

struct Shape;

/// Decides which shapes meet.
class CollisionRules {
public:
    void Ignore(int layerA, int layerB, bool ignore);
    bool Ignores(int layerA, int layerB) const;

    /// By the matrix and both sides' exclusions; never within one body.
    bool MayMeet(const Shape& a, const Shape& b) const;
    /// Whether the two would stop each other: they may meet, are solid, and no joint ties them.
    bool Blocks(const Shape& a, const Shape& b) const;

private:
    std::array<LayerMask, Layers::Count> ignored{};
};

}  // namespace engine::physics
