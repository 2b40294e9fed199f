#pragma once

#include "procedural/city/plan/plan.h"

namespace Tarmavion::Content::City {

inline constexpr float PavementWidth = 4.5f;  ///< metres
inline constexpr float WaterLevel = -4.0f;    ///< roads are at 0
inline constexpr float PitDepth = 11.0f;      ///< metres

/// Where one building stands. It faces its street.
struct Lot {
    Plot plot;
    bool corner = false;  ///< a street runs along its left side too
};

/// The land that roads enclose, or all that lies outside them.
struct Block {
    LandUse use = LandUse::Outskirts;
    Outline roads;  ///< their centre lines
    Outline kerb;
    Outline inner;  ///< where the pavement ends
    std::vector<Lot> lots;

    /// Of its ground above the roads, in metres.
    float Level() const;
    /// Whether it has pavements, crossings and street lamps.
    bool IsInTown() const;
};

/// A road from one junction to the next.
struct Stretch {
    const Road* road = nullptr;
    Path path;
    /// The part of the path that is clear of the roads it meets. Empty when none is.
    Path clear;
    /// Whether its traffic has to stop at each end.
    bool yieldsAtStart = false;
    bool yieldsAtEnd = false;
};

/// The junctions, blocks and lots that follow from a plan, which must outlive it.
struct Layout {
    explicit Layout(const Plan& plan);

    /// Null on a road.
    const Block* BlockAt(Vec2 point) const;
    /// Leaves the hills out.
    float GroundHeight(Vec2 point) const;
    float HillsHeight(Vec2 point) const;
    /// Whether a place, other than a hill, lies within `margin` of the point.
    bool IsReserved(Vec2 point, float margin) const;

    const Plan& plan;
    std::vector<Stretch> stretches;
    std::vector<Block> blocks;
    Block outskirts;
};

/// Of a hill's surface above its foot.
float HillHeight(const Place& hill, Vec2 point);

}  // namespace Tarmavion::Content::City
