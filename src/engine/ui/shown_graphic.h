#pragma once

#include <vector>

#include "engine/ui/box.h"

namespace engine::ui {

/// What the masks above a graphic leave of the screen, in pixels.
struct ScreenClip {
    Rect bounds;          ///< inside all of them
    Rect rounded;         ///< the innermost one with round corners
    float radius = 0.0f;  ///< 0 when none has

    bool Contains(Vec2 point) const;
    bool operator==(const ScreenClip&) const = default;
};

/// A graphic with all that it inherits from the objects above it.
struct ShownGraphic {
    Graphic* graphic = nullptr;
    const Outline* outline = nullptr;
    ScreenClip clip;
    float alpha = 1.0f;
    bool reachable = true;  ///< by the pointer

    bool IsHitAt(Vec2 screenPoint) const;
};

/// Replaces `shown` with the graphics of a canvas from back to front, without those of inner
/// canvases that sort by themselves. The pointers are good until the tree changes.
void CollectGraphics(Canvas& canvas, std::vector<ShownGraphic>& shown);

}  // namespace engine::ui
