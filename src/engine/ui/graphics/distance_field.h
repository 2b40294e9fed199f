#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/math.h"

namespace engine::ui {

struct Segment {
    Vec2 from;
    Vec2 to;

    float DistanceTo(Vec2 point) const;
    /// Whether it crosses the level line at `y`. An end counts for only one of its two segments.
    bool Spans(float y) const { return (from.y <= y) != (to.y <= y); }
    float XAt(float y) const { return from.x + (to.x - from.x) * (y - from.y) / (to.y - from.y); }
};

/// A distance as a byte: 255 at `spread` inside the edge, half on it, 0 at `spread` outside.
std::uint8_t EncodeDistance(float signedDistance, float spread);

/// The field of the area that closed outlines wind around, all in texels, lowest row first.
/// With a spread of half a texel, the bytes are plain coverage.
std::vector<std::uint8_t> DistanceField(const std::vector<Segment>& outline, int width, int height,
                                        float spread);

}  // namespace engine::ui
