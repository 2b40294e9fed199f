/*
 * Brings a list of cars to a chosen entry, or to its start. Enabling the component and asking for
 * the selected car both run the same coroutine, and its handle is kept so that a later request or
 * disabling can stop the pass under way. The coroutine waits a frame, looks up the entry, turns
 * its place on screen into a scroll position and slides there.
 */
#include "shell/garage/scroll_focus.h"

#include "engine/scene/time.h"
#include "engine/ui/canvas.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/controls/scroll_view.h"
#include "player_data/user_data_service.h"
#include "shell/garage/garage_panel.h"

using namespace engine;

namespace Tarmavion::Garage {

void GarageScrollFocus::OnCreate() {
    if (!scrollRect) scrollRect = Owner().Get<ui::ScrollView>();
    if (!garagePanel) garagePanel = Owner().GetInParents<GaragePanel>();
}

void GarageScrollFocus::OnEnable() {
    pass = Run(Focus(!garagePanel));
}

void GarageScrollFocus::FocusSelected() {
    if (!ActiveAndEnabled()) return;
    pass.Stop();
    pass = Run(Focus(true));
}

Routine GarageScrollFocus::Focus(bool onSelected) {
    co_await NextFrame();
    // Looked up after the wait, so the entry reflects the list and the selection as they stand a
    // frame later.
    const ui::Box* entry = onSelected ? SelectedEntry() : nullptr;
    if (onSelected && !entry) co_return;
    // PositionOf measures rectangles, so the canvases are brought up to date before it runs.
    ui::UpdateCanvases();
    scrollRect->StopMotion();

    const Vec2 start = scrollRect->Position(), end = entry ? PositionOf(*entry) : Vec2(0.0f, 1.0f);
    // With a duration of 0.25 and frames of 0.1, steps are set at 0.1 and 0.2, and the third ends
    // the loop. A duration of 0 ends it at the first test, before the division. The move to the
    // start skips it and jumps.
    for (float elapsed = 0.0f; onSelected && (elapsed += Time::UnscaledDelta()) < slideDuration;) {
        scrollRect->SetPosition(Lerp(start, end, SmoothStep(0.0f, 1.0f, elapsed / slideDuration)));
        co_await NextFrame();
    }
    scrollRect->SetPosition(end);
    scrollRect->StopMotion();
}

const ui::Box* GarageScrollFocus::SelectedEntry() const {
    const int index = std::max(0, QRX::UserData::UserDataService::GetSelectedVehicleIndex());
    if (garagePanel) {
        for (const GaragePanel::Entry& entry : garagePanel->entries) {
            // Matched by roster index, not by place in the list; without a match the coroutine
            // leaves the scroll position alone.
            if (entry.index == index && entry.button) return &entry.button->GetBox();
        }
        return nullptr;
    }
    const Object& list = scrollRect->content->Owner();
    // The clamp keeps the child in range: index 7 with an offset of 1 among 5 children gives child
    // 4.
    return list.ChildCount()
               ? list.Child(Clamp(index + firstCarChildIndex, 0, list.ChildCount() - 1))
                     .Get<ui::Box>()
               : nullptr;
}

Vec2 GarageScrollFocus::PositionOf(const ui::Box& entry) const {
    const ui::Box& content = *scrollRect->content;
    const Vec2 fromEdge =
        content.ScreenToLocal(entry.ScreenRect().Center()) - content.LocalRect().Min();
    const Vec2 offset = fromEdge - scrollRect->Viewport().Size() * viewportAnchor,
               range = scrollRect->Range();
    Vec2 position = scrollRect->Position();
    for (int axis : {0, 1}) {
        // An entry 600 from the edge, in a view of 400 anchored at 0.5, has an offset of 400; over
        // a range of 600 that is about 0.67. An axis without range keeps its position, which also
        // avoids dividing by zero.
        if (range[axis] > 0.0f) position[axis] = Clamp01(offset[axis] / range[axis]);
    }
    return position;
}

}  // namespace Tarmavion::Garage
