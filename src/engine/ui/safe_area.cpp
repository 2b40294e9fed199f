/*
 * Sets the box's anchors to the safe area as shares of the screen size, and again after each
 * resize.
 */
#include "engine/ui/safe_area.h"

#include "engine/input/screen.h"

namespace engine::ui {

void SafeArea::OnEnable() {
    onResized = Screen::OnResized().Subscribe([this] { Apply(); });
    Apply();
}

void SafeArea::Apply() {
    const Rect area = Screen::SafeArea();
    GetBox().SetAnchors(area.Min() / Screen::Size(), area.Max() / Screen::Size());
}

}  // namespace engine::ui
