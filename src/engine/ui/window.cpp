/*
 * Fades a panel by moving its `CanvasGroup` alpha a step per frame towards `on`.
 */
#include "engine/ui/window.h"

#include "engine/scene/time.h"
#include "engine/ui/canvas.h"

namespace engine::ui {

void Window::SetOn(bool value) {
    on = value;
    // Step 0 switches the pointer at once and leaves the fade to `OnFrame`; inactive, it jumps.
    Show(ActiveAndEnabled() ? 0.0f : 1.0f);
}

void Window::OnEnable() {
    Show(1.0f);
}

void Window::OnFrame() {
    Show(fadeSeconds > 0.0f ? Time::UnscaledDelta() / fadeSeconds : 1.0f);
}

void Window::Show(float maxAlphaStep) {
    CanvasGroup& group = Owner().GetOrAdd<CanvasGroup>();
    group.blocksPointer = on;
    group.alpha = MoveTowards(group.alpha, on ? 1.0f : 0.0f, maxAlphaStep);
}

}  // namespace engine::ui
