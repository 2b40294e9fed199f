#pragma once

#include "engine/core/geometry.h"

namespace engine {

/// Chooses which of two levels of detail a piece of the world is drawn with: the fine one near
/// by, the coarse one from `distance` on. A level once chosen stays until the view has gone a
/// margin past the distance, so that walking to and fro across it does not flip the level.
class DetailSwitch {
public:
    static constexpr float Margin = 0.08f;  ///< share of the distance on either side of it

    float distance = Infinity;  ///< metres from `bounds`, which the quality level scales
    Bounds bounds;              ///< all that each level draws

    /// 0 for the fine level, 1 for the coarse. The main camera's views choose; other views, such
    /// as a mirror's, draw what the main camera chose, so that two eyes never undo each other.
    int LevelFor(Vec3 eye, float drawDistanceScale, bool chooses);

    /// Whether coarse levels are drawn in this run; with them off, everything draws its fine
    /// level at every distance.
    static bool Enabled();
    static void SetEnabled(bool enabled);

private:
    int level = -1;  ///< none chosen yet
};

}  // namespace engine
