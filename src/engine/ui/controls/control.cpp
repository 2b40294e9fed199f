/*
 * Works out in the late frame which tint a control's state calls for, and fades the target graphic
 * to it. Pointer events only change counters; these are read there along with the selection and
 * the canvas groups, so a change in any of them shows without a notification.
 */
#include "engine/ui/controls/control.h"

#include "engine/ui/canvas.h"
#include "engine/ui/graphics/graphic.h"
#include "engine/ui/pointer/pointers.h"

namespace engine::ui {

bool Control::IsInteractable() const {
    if (!interactable) return false;
    // The walk starts at the control's own object, and a disabled group does not count.
    for (const Object* object = &Owner(); object; object = object->Parent()) {
        const CanvasGroup* group = object->Get<CanvasGroup>();
        if (group && group->Enabled() && !group->interactable) return false;
    }
    return true;
}

void Control::OnEnable() {
    if (!targetGraphic) targetGraphic = Owner().Get<Graphic>();
    // Makes the first tint after enabling appear at once, since `OnLateFrame` fades only from a
    // tint already shown.
    tintShown = false;
}

void Control::OnDisable() {
    presses = hovers = 0;
    if (SelectedObject() == &Owner()) Select(nullptr);
}

void Control::OnLateFrame() {
    const Color tint = StateTint() * colors.multiplier;
    if (!targetGraphic || (tintShown && tint == shownTint)) return;
    targetGraphic->CrossFade(tint, tintShown ? colors.fadeSeconds : 0.0f);
    shownTint = tint;
    tintShown = true;
}

Color Control::StateTint() const {
    if (!IsInteractable()) return colors.disabled;
    if (presses > 0) return colors.pressed;
    if (hovers > 0) return colors.highlighted;
    return SelectedObject() == &Owner() ? colors.selected : colors.normal;
}

void Control::OnPointerDown(PointerEvent& event) {
    if (event.IsPrimary()) ++presses;
}

void Control::OnPointerUp(PointerEvent& event) {
    // Stays at zero when `OnDisable` has already cleared the press that this release belongs to.
    if (event.IsPrimary()) presses = std::max(0, presses - 1);
}

}  // namespace engine::ui
