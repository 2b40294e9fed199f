#pragma once

#include "engine/ui/box.h"

namespace engine::ui {

enum class CanvasScaling {
    Expand,   ///< the reference size always fits, and the canvas grows along the other axis
    Match,    ///< by `matchHeight`
    Constant  ///< one unit is one pixel
};

/// The root of a screen: it covers the window, and draws and hit-tests what is below it.
///
/// A canvas inside another takes no part in scaling: it only switches its subtree on and off and
/// may give it a sort order of its own.
class Canvas final : public Element {
public:
    int sortOrder = 0;             ///< higher is drawn later and hit first
    bool overrideSorting = false;  ///< for an inner canvas, which then also escapes outer masks
    bool takesPointer = true;
    CanvasScaling scaling = CanvasScaling::Expand;
    Vec2 referenceSize{1920.0f, 1080.0f};
    float matchHeight = 0.5f;  ///< 0 scales with the screen's width, 1 with its height

    /// Screen pixels in one unit.
    float ScaleFactor() const;
    bool IsRoot() const;
    /// Sizes a root canvas to the screen. Every frame does this too.
    void FitScreen();

private:
    /// Before all others, which may measure their boxes as they are created.
    int ExecutionOrder() const override { return -10000; }
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
};

/// Fades a subtree, and switches its controls and its pointer hits off together.
class CanvasGroup final : public Element {
public:
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksPointer = true;
};

/// Hides what its descendants draw outside its box, and keeps the pointer from it.
class Mask final : public Element {
public:
    static constexpr float Round = 1e6f;  ///< the corner radius that makes a square a circle

    float cornerRadius = 0.0f;
    Insets padding;
};

/// Lays out every canvas now instead of at the end of the frame.
void UpdateCanvases();

}  // namespace engine::ui
