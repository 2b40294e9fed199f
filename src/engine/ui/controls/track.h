#pragma once

#include "engine/ui/box.h"

// What sliders and scroll bars share: a box that moves along its parent, the track.
namespace engine::ui {

/// How far along the track a point of the screen lies: 0 at its left or bottom, 1 at its other end.
inline float ShareAlong(const Box& track, Orientation orientation, Vec2 screenPoint) {
    const int axis = static_cast<int>(orientation);
    const Rect rect = track.LocalRect();
    const float length = rect.Size()[axis];
    return length > 0.0f ? (track.ScreenToLocal(screenPoint) - rect.Min())[axis] / length : 0.0f;
}

inline void AnchorAlong(Box& box, Orientation orientation, float from, float to) {
    const int axis = static_cast<int>(orientation);
    Vec2 min = box.AnchorMin();
    Vec2 max = box.AnchorMax();
    min[axis] = from;
    max[axis] = to;
    box.SetAnchors(min, max);
}

}  // namespace engine::ui
