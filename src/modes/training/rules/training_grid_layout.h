#pragma once

#include "engine/core/math.h"

namespace Tarmavion {

/// Where the tiles of a level grid go: rows of at most five, as even as they can be, and a
/// smaller centred grid when only a few levels are shown.
struct TrainingGridLayout {
    static constexpr int MissionsPerStage = 5;

    int rows = 0;
    int perRow = 0;
    /// Whether the grid keeps the rectangle it was built with; otherwise `anchorMin` and
    /// `anchorMax` centre it, with zero offsets.
    bool authoredRect = true;
    engine::Vec2 anchorMin{0.0f};
    engine::Vec2 anchorMax{1.0f};

    /// The layout of `levelCount` levels on a panel of `tileCount` tiles.
    static TrainingGridLayout For(int levelCount, int tileCount);

    /// The row of tile `index`; tiles past the level count keep rows of five and are hidden.
    int RowOf(int index, int levelCount) const;
};

}  // namespace Tarmavion
