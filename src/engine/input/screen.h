#pragma once

#include <optional>

#include "engine/core/geometry.h"
#include "engine/core/signal.h"
#include "engine/scene/per_run.h"

namespace engine {

/// The surface that the game is shown on, in pixels from the bottom left. With no window it is
/// 1280 by 720 until told otherwise.
class Screen {
public:
    static int Width() { return State().width; }
    static int Height() { return State().height; }
    static Vec2 Size() { return Vec2(Width(), Height()); }
    static float Aspect() { return Size().x / Size().y; }
    /// What notches and rounded corners leave free.
    static Rect SafeArea() { return State().safeArea.value_or(Rect::FromMinMax({}, Size())); }
    static float Dpi() { return State().dpi; }
    /// Raised when the size or the safe area has changed.
    static Signal<>& OnResized() { return State().resized; }

    // For the window, or a test in its place.
    static void Resize(int width, int height, std::optional<Rect> safeArea = std::nullopt) {
        Shape& shape = State();
        if (width == shape.width && height == shape.height && safeArea == shape.safeArea) return;
        shape.width = std::max(width, 1);
        shape.height = std::max(height, 1);
        shape.safeArea = safeArea;
        shape.resized.Raise();
    }
    static void SetDpi(float dpi) { State().dpi = dpi; }

private:
    struct Shape {
        int width = 1280, height = 720;
        std::optional<Rect> safeArea;
        float dpi = 96.0f;
        Signal<> resized;
    };
    static Shape& State() { return PerRun<Shape>(); }
};

}  // namespace engine
