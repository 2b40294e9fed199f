#pragma once

#include "engine/ui/box.h"

namespace engine::ui {

/// Marks the shade of a window that takes the screen while it is open, such as a dialog or a
/// pause menu. Marks laid over the world, such as the distance to a goal, stand down while any is
/// shown, so that no number seems to float over the window or shine through its shade.
class Modal final : public Element {
public:
    /// Whether some window is open now: its shade active, and neither switched nor faded off.
    static bool AnyOpen();
    bool IsOpen() const;

private:
    void OnEnable() override;
    void OnDisable() override;
};

/// Marks a passing notice, such as a toast: it fades out while a window is open and back once it
/// is closed, so that it never covers the window. It fades through a canvas group of its own
/// object, so whatever fades the notice itself goes on an object below or above it.
class Notice final : public Element {
public:
    float fadeSeconds = 0.12f;  ///< real time

private:
    void OnEnable() override;
    void OnLateFrame() override;
    void Show(float maxAlphaStep);
};

}  // namespace engine::ui
