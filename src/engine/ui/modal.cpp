/*
 * Keeps a list of the enabled shades and fades notices by it. A shade enters the list when enabled
 * and leaves when disabled; AnyOpen asks each one in it whether it really shows, and each Notice
 * polls that answer every late frame.
 */
#include "engine/ui/modal.h"

#include <algorithm>
#include <vector>

#include "engine/scene/object.h"
#include "engine/scene/per_run.h"
#include "engine/scene/time.h"
#include "engine/ui/canvas.h"
#include "engine/ui/window.h"

namespace engine::ui {
namespace {

/// The shades now enabled, open or not.
std::vector<Modal*>& Shades() {
    return PerRun<std::vector<Modal*>>();
}

}  // namespace

bool Modal::AnyOpen() {
    return std::ranges::any_of(Shades(), [](const Modal* modal) { return modal->IsOpen(); });
}

bool Modal::IsOpen() const {
    // The walk starts at the shade's own object and goes up to the root; disabled windows and
    // groups have no say.
    for (const Object* object = &Owner(); object; object = object->Parent()) {
        const auto* window = object->Get<Window>();
        if (window && window->Enabled() && !window->IsOn()) return false;
        const auto* group = object->Get<CanvasGroup>();
        if (group && group->Enabled() && group->alpha <= 0.01f) return false;
    }
    return ActiveAndEnabled();
}

void Modal::OnEnable() {
    Shades().push_back(this);
}

void Modal::OnDisable() {
    std::erase(Shades(), this);
}

void Notice::OnEnable() {
    Show(1.0f);
}

void Notice::OnLateFrame() {
    // A frame of 0.03 s with a fade of 0.12 s moves alpha by 0.25. Unscaled time keeps the fade
    // going while the game clock is stopped.
    Show(fadeSeconds > 0.0f ? Time::UnscaledDelta() / fadeSeconds : 1.0f);
}

void Notice::Show(float maxAlphaStep) {
    CanvasGroup& group = Owner().GetOrAdd<CanvasGroup>();
    group.blocksPointer = false;
    group.alpha = MoveTowards(group.alpha, Modal::AnyOpen() ? 0.0f : 1.0f, maxAlphaStep);
}

}  // namespace engine::ui
