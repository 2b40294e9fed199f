/*
 * Pans and zooms the map by moving and scaling one content box inside a frame. The pointer
 * handlers turn screen positions into a new `pan` and `zoom`, and `Apply` clamps the pan and
 * writes both to the box. `Initialize` must run first, since until then there is no box to move.
 */
#include "modes/free_roam/full_map_pan_zoom.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/scene/object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphics/image.h"

namespace Tarmavion::FreeRoam {

using namespace engine;

namespace {

constexpr float Tiny = 8.0f * std::numeric_limits<float>::min();

bool SameZoom(float a, float b) {
    return std::abs(a - b) < std::max(0.000001f * std::max(std::abs(a), std::abs(b)), Tiny);
}

}  // namespace

void FullMapPanZoom::Initialize(ui::Box& mapFrame, ui::Box* map) {
    if (initialized) return;
    initialized = true;
    frame = mapFrame;
    mapImage = map;
    Object& area = mapFrame.Owner();
    canvas = area.GetInParents<ui::Canvas>();

    std::vector<Object*> others;
    // The children are listed before the content box is added, so the box is not moved into itself
    // and reparenting does not disturb the walk.
    for (Object& child : area.Children()) others.push_back(&child);
    ui::Box& zoomed = ui::AddBox(area, "Zoom Content");
    zoomed.Owner().SetLayer(area.Layer());
    zoomed.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    zoomed.SetOffsets(Vec2(0.0f), Vec2(0.0f));
    zoomed.SetPivot(ui::Anchor::Center);
    for (Object* child : others) child->SetParent(&zoomed.Owner(), Keep::LocalPose);
    content = zoomed;
    if (ui::Image* image = area.Get<ui::Image>()) image->pointerTarget = true;
    ResetView();
}

void FullMapPanZoom::ResetView() {
    ResetView(Vec2(0.0f), 1.0f);
}

void FullMapPanZoom::ResetView(Vec2 focus) {
    ResetView(focus, openZoom);
}

void FullMapPanZoom::ResetView(Vec2 focus, float startZoom) {
    zoom = std::clamp(startZoom, 1.0f, std::max(1.0f, maximumZoom));
    // At zoom 3 a focus at (100, 0) lies 300 from the middle, so a pan of -300 centres it; near
    // the map's edge `Apply` cuts the pan short.
    pan = -focus * zoom;
    pointerIds = {FreeSlot, FreeSlot};
    Apply(true);
}

void FullMapPanZoom::Apply(bool scaleChanged) {
    ui::Box* area = frame.Get();
    ui::Box* zoomed = content.Get();
    if (!area || !zoomed) return;
    // Half of what the scaled content overhangs the frame, so no gap opens at an edge: a frame 800
    // wide at zoom 3 holds 2400 and may pan 800 each way. At zoom 1 the limit is 0.
    const Vec2 limit = area->Size() * ((zoom - 1.0f) / 2.0f);
    pan = {std::clamp(pan.x, -limit.x, limit.x), std::clamp(pan.y, -limit.y, limit.y)};
    zoomed->SetAnchoredPosition(pan);
    if (!scaleChanged) return;
    zoomed->Owner().SetLocalScale({zoom, zoom, 1.0f});
    ScaleIcons();
}

void FullMapPanZoom::ScaleIcons() {
    Object& zoomed = content->Owner();
    const Object* map = mapImage ? &mapImage->Owner() : nullptr;
    // The inverse scale cancels that of the content box: at zoom 3 an icon gets 1/3 and keeps its
    // size. The map image has to grow, so it is left out.
    for (Object& child : zoomed.Children())
        if (&child != map) child.SetLocalScale({1.0f / zoom, 1.0f / zoom, 1.0f});
    knownChildCount = zoomed.ChildCount();
}

void FullMapPanZoom::RefreshIcons() {
    if (content && content->Owner().ChildCount() != knownChildCount) ScaleIcons();
}

int FullMapPanZoom::SlotOf(int pointerId) const {
    for (int slot = 0; slot < 2; ++slot)
        if (pointerIds[slot] == pointerId) return slot;
    return -1;
}

void FullMapPanZoom::OnPointerDown(ui::PointerEvent& event) {
    const int slot = SlotOf(FreeSlot);
    if (slot < 0) return;
    pointerIds[slot] = event.pointerId;
    pointerPositions[slot] = event.position;
}

void FullMapPanZoom::OnPointerUp(ui::PointerEvent& event) {
    const int slot = SlotOf(event.pointerId);
    if (slot >= 0) pointerIds[slot] = FreeSlot;
}

void FullMapPanZoom::OnBeginDrag(ui::PointerEvent&) {}

void FullMapPanZoom::OnDrag(ui::PointerEvent& event) {
    const int slot = SlotOf(event.pointerId);
    if (slot >= 0 && pointerIds[1 - slot] != FreeSlot) {
        const Vec2 a = pointerPositions[1 - slot];
        const Vec2 b = pointerPositions[slot];
        const Vec2 d = event.position;
        pointerPositions[slot] = d;
        pan += ToCanvasUnits((a + d) * 0.5f - (a + b) * 0.5f);
        const float before = Length(b - a);
        // Fingers that were almost touching would give a huge or undefined ratio, so then only the
        // shift of their midpoint counts.
        if (before > 1.0f) return ZoomAround((a + d) * 0.5f, zoom * Length(d - a) / before);
        return Apply(false);
    }
    if (slot >= 0) pointerPositions[slot] = event.position;
    pan += ToCanvasUnits(event.delta);
    Apply(false);
}

void FullMapPanZoom::OnScroll(ui::PointerEvent& event) {
    if (std::abs(event.scroll.y) < Tiny) return;
    const float step = event.scroll.y > 0.0f ? 1.0f + wheelZoomStep : 1.0f - wheelZoomStep;
    ZoomAround(event.position, zoom * step);
}

void FullMapPanZoom::ZoomAround(Vec2 screenPoint, float target) {
    target = std::clamp(target, 1.0f, std::max(1.0f, maximumZoom));
    // A pinch may already have changed the pan, so it is still clamped and written when the zoom
    // stays the same.
    if (SameZoom(target, zoom) || !frame) return Apply(false);
    // On an overlay canvas every screen point has a place on the area's plane.
    const Vec2 c = frame->ScreenToLocal(screenPoint) - frame->LocalRect().Center();
    // Keeps the map point under `c` in place: with c at 100, pan 0 and zoom going from 1 to 2, the
    // pan becomes -100 and the point lands at 200 - 100 = 100.
    pan = c - (c - pan) * (target / zoom);
    zoom = target;
    Apply(true);
}

Vec2 FullMapPanZoom::ToCanvasUnits(Vec2 screenDelta) const {
    const float factor = canvas ? canvas->ScaleFactor() : 0.0f;
    return factor > 0.0f ? screenDelta / factor : screenDelta;
}

}  // namespace Tarmavion::FreeRoam
