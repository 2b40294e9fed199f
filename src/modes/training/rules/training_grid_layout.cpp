/*
 * Splits a level count into near-equal rows and, for a small grid, derives centred anchors from
 * the row and column counts.
 */
#include "modes/training/rules/training_grid_layout.h"

namespace Tarmavion {

namespace {

int CeilDiv(int a, int b) {
    return (a + b - 1) / b;
}

}  // namespace

TrainingGridLayout TrainingGridLayout::For(int levelCount, int tileCount) {
    TrainingGridLayout layout;
    // Leaves before the division by `layout.rows`, which would be zero here.
    if (levelCount <= 0) return layout;
    layout.rows = CeilDiv(levelCount, MissionsPerStage);
    layout.perRow = CeilDiv(levelCount, layout.rows);
    layout.authoredRect = layout.rows > 2 || levelCount >= tileCount;
    if (!layout.authoredRect) {
        // Six levels on a larger panel give 2 rows of 3: half sizes 0.3 and 0.26, so the anchors
        // run from (0.2, 0.24) to (0.8, 0.76).
        const float halfWidth = static_cast<float>(layout.perRow) * 0.5f / MissionsPerStage;
        const float halfHeight = static_cast<float>(layout.rows) * 0.13f;
        layout.anchorMin = {0.5f - halfWidth, 0.5f - halfHeight};
        layout.anchorMax = {0.5f + halfWidth, 0.5f + halfHeight};
    }
    return layout;
}

int TrainingGridLayout::RowOf(int index, int levelCount) const {
    if (index < levelCount && perRow > 0) return index / perRow;
    return index / MissionsPerStage;
}

}  // namespace Tarmavion
