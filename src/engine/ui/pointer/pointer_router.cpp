/*
 * Finds what lies under each finger and the mouse, and sends the resulting events to the handlers
 * there. Update refreshes one Pointer record per finger, for the mouse and for each of its other
 * held buttons through Track, then passes it to Hover, Press, Move and Release as its state
 * demands. Press fixes the objects that get the rest of the gesture, so later events go to them
 * wherever the pointer has moved. The free functions answer from these records or from a new hit
 * test.
 */
#include "engine/ui/pointer/pointer_router.h"

#include <ranges>

#include "engine/input/device.h"
#include "engine/input/screen.h"
#include "engine/scene/guard.h"
#include "engine/ui/canvas_system.h"
#include "engine/ui/controls/control.h"
#include "engine/ui/graphics/graphic.h"
#include "engine/ui/pointer/pointers.h"

namespace engine::ui {
namespace {

constexpr float DragThreshold = 10.0f;  ///< pixels, on a screen of up to `PlainDpi`
constexpr float PlainDpi = 200.0f;

template <class Handler>
Handler* AsHandler(Component& component) {
    // Disabled components are passed over, and so are drag handlers that decline, which lets
    // Bubble go on to a parent such as a scrolling list.
    Handler* handler = component.ActiveAndEnabled() ? dynamic_cast<Handler*>(&component) : nullptr;
    if constexpr (std::same_as<Handler, DragHandler>) {
        if (handler && !handler->TakesDrag()) return nullptr;
    }
    return handler;
}

/// The nearest object, from `hit` upward, that has a handler of this kind.
template <class Handler>
Object* Bubble(Object* hit) {
    for (Object* object = hit; object; object = object->Parent()) {
        for (Component& component : object->Components()) {
            if (AsHandler<Handler>(component)) return object;
        }
    }
    return nullptr;
}

// Null past the last component is what ends the loop in Send.
Component* ComponentAt(const Object& object, size_t index) {
    for (Component& component : object.Components()) {
        if (index-- == 0) return &component;
    }
    return nullptr;
}

template <class Handler>
void Send(const Object* object, void (Handler::*notice)(PointerEvent&), PointerEvent& event) {
    if (!object) return;
    // By index, since a handler may add components.
    for (size_t i = 0; Component* component = ComponentAt(*object, i); ++i) {
        // Checked anew for each component, since an earlier handler may have disabled this one.
        auto* handler = component->ActiveAndEnabled() ? dynamic_cast<Handler*>(component) : nullptr;
        if (handler) Guarded(component, [&] { (handler->*notice)(event); });
    }
}

}  // namespace

Object* HitTest(Vec2 screenPoint) {
    // Searched from the end, so that of several graphics over one point the last in the list wins.
    for (const ShownGraphic& shown : CanvasSystem::Current().Shown() | std::views::reverse) {
        if (shown.IsHitAt(screenPoint)) return &shown.graphic->Owner();
    }
    return nullptr;
}

Object* PressTargetAt(Vec2 screenPoint) {
    return Bubble<PressHandler>(HitTest(screenPoint));
}

bool IsFingerOverUi(int fingerId) {
    const std::span<const Touch> touches = Input::Touches();
    const auto touch = std::ranges::find(touches, fingerId, &Touch::fingerId);
    if (touch == touches.end()) return false;
    // Update skips touches that come from the wheel, so they have no record of their own and the
    // mouse's record answers for them.
    if (touch->source == TouchSource::Wheel) return IsMouseOverUi();
    // The record still counts when a handler has since removed what was hit; the new test sees
    // what has appeared since, or a finger not yet routed.
    return PointerRouter::Current().WasOverUi(fingerId) || HitTest(touch->position);
}

bool IsMouseOverUi() {
    return PointerRouter::Current().WasOverUi(Touch::mouseFinger);
}

Object* SelectedObject() {
    return PointerRouter::Current().Selected();
}

void Select(Object* object) {
    PointerRouter::Current().Select(object);
}

PointerRouter& PointerRouter::Current() {
    return PerRun<PointerRouter>();
}

void PointerRouter::Select(Object* object) {
    // The new selection is stored before the old control is told, so code in OnDeselect that asks
    // for the selection already gets the new one.
    const Object* before = std::exchange(selected, object).Get();
    if (!before || before == object) return;
    if (Control* control = before->Get<Control>()) Guarded(control, [&] { control->OnDeselect(); });
}

bool PointerRouter::WasOverUi(int pointerId) const {
    return std::ranges::any_of(pointers, [&](const Pointer& pointer) {
        return pointer.event.pointerId == pointerId && pointer.overUi;
    });
}

void PointerRouter::Update() {
    // Finished records last until the next update, so that WasOverUi can still answer in the frame
    // of a release.
    pointers.remove_if([](const Pointer& pointer) { return pointer.finished; });
    bool leftButtonRouted = false;
    for (const Touch& touch : Input::Touches()) {
        if (touch.source == TouchSource::Wheel) continue;
        leftButtonRouted |= touch.source == TouchSource::Mouse;
        RouteTouch(touch);
    }

    // A device without a mouse must not hover over whatever lies in its corner.
    mouseSeen |= leftButtonRouted || Input::MouseDelta() != Vec2(0.0f);
    // A left button that is down already comes as a touch. RouteMouse serves the other frames, and
    // only it sends scroll events.
    if (mouseSeen && !leftButtonRouted) RouteMouse();
    RouteButton(MouseButton::Right, PointerButton::Secondary);
    RouteButton(MouseButton::Middle, PointerButton::Middle);
}

PointerRouter::Pointer& PointerRouter::Track(int pointerId, Vec2 position, Vec2 delta) {
    const auto known =
        std::ranges::find(pointers, pointerId, [](const Pointer& p) { return p.event.pointerId; });
    // A list keeps this reference good while other records are added.
    Pointer& pointer = known != pointers.end() ? *known : pointers.emplace_back();
    // The secondary and middle buttons have the ids -1 and -2, taken from their enum values. While
    // the cursor is locked, none of the mouse's pointers hits anything.
    const bool isMouse = pointerId == Touch::mouseFinger || pointerId < 0;
    pointer.event.pointerId = pointerId;
    pointer.event.position = position;
    pointer.event.delta = delta;
    pointer.event.scroll = Vec2(0.0f);
    pointer.event.hit = isMouse && Device::Current().cursorLocked ? nullptr : HitTest(position);
    pointer.overUi = static_cast<bool>(pointer.event.hit);
    return pointer;
}

void PointerRouter::RouteTouch(const Touch& touch) {
    Pointer& pointer = Track(touch.fingerId, touch.position, touch.delta);
    // Hover goes first, so that an object hears the pointer enter before it hears the press.
    Hover(pointer, pointer.event.hit.Get());
    touch.phase == TouchPhase::Began ? Press(pointer) : Move(pointer);
    if (!touch.Lifted()) return;

    // A touch that was lifted in any phase but Ended still releases its objects, but makes no
    // click.
    Release(pointer, touch.phase == TouchPhase::Ended);
    if (touch.source == TouchSource::Mouse) return;
    // A lifted finger is nowhere, so it leaves all that it hovered over. The mouse stays where it
    // is and keeps its record.
    Hover(pointer, nullptr);
    pointer.finished = true;
}

void PointerRouter::RouteMouse() {
    Pointer& pointer = Track(Touch::mouseFinger, Input::MousePosition(), Input::MouseDelta());
    PointerEvent& event = pointer.event;
    Hover(pointer, event.hit.Get());
    event.scroll.y = Input::Scroll();
    if (event.scroll.y == 0.0f) return;
    Send(Bubble<ScrollHandler>(event.hit.Get()), &ScrollHandler::OnScroll, event);
}

void PointerRouter::RouteButton(MouseButton mouseButton, PointerButton button) {
    // The frame of the release must pass too, or the pressed object would never get its
    // OnPointerUp.
    if (!Input::Held(mouseButton) && !Input::Released(mouseButton)) return;
    Pointer& pointer =
        Track(-static_cast<int>(button), Input::MousePosition(), Input::MouseDelta());
    pointer.event.button = button;
    Input::Pressed(mouseButton) ? Press(pointer) : Move(pointer);
    if (Input::Held(mouseButton)) return;
    Release(pointer, true);
    pointer.finished = true;
}

void PointerRouter::Press(Pointer& pointer) {
    PointerEvent& event = pointer.event;
    event.pressPosition = event.position;
    // Set before the handlers run, so that OnPointerDown can clear it for this gesture alone.
    event.useDragThreshold = true;
    event.dragging = false;
    pointer.pressed = Bubble<PressHandler>(event.hit.Get());
    pointer.dragged = Bubble<DragHandler>(event.hit.Get());

    const Control* control = pointer.pressed ? pointer.pressed->Get<Control>() : nullptr;
    // A press on anything but an interactable control clears the selection. This comes before
    // OnPointerDown, whose handler may then select something else.
    Select(control && control->IsInteractable() ? pointer.pressed.Get() : nullptr);
    Send(pointer.pressed.Get(), &PressHandler::OnPointerDown, event);
}

void PointerRouter::Move(Pointer& pointer) {
    PointerEvent& event = pointer.event;
    if (!pointer.dragged || event.delta == Vec2(0.0f)) return;
    if (!event.dragging) {
        // At 400 dpi the threshold is 20 pixels; at 100 dpi it stays at 10.
        const float threshold = DragThreshold * std::max(1.0f, Screen::Dpi() / PlainDpi);
        const float moved = Distance(event.position, event.pressPosition);
        if (event.useDragThreshold && moved < threshold) return;

        event.dragging = true;
        // When another object takes the drag, the pressed one gets its OnPointerUp now and no
        // click later. An object that takes both keeps its press, and can still be clicked at the
        // end of the drag.
        if (pointer.pressed != pointer.dragged) {
            Send(std::exchange(pointer.pressed, nullptr).Get(), &PressHandler::OnPointerUp, event);
        }
        Send(pointer.dragged.Get(), &DragHandler::OnBeginDrag, event);
    }
    Send(pointer.dragged.Get(), &DragHandler::OnDrag, event);
}

void PointerRouter::Release(Pointer& pointer, bool mayClick) {
    PointerEvent& event = pointer.event;
    // Both are taken out of the record before any handler runs, and the click is decided before
    // OnPointerUp can change the tree.
    const Ref<Object> pressed = std::exchange(pointer.pressed, nullptr);
    const Ref<Object> dragged = std::exchange(pointer.dragged, nullptr);
    const bool clicks = mayClick && pressed == Bubble<PressHandler>(event.hit.Get());

    Send(pressed.Get(), &PressHandler::OnPointerUp, event);
    if (clicks) Send(pressed.Get(), &PressHandler::OnPointerClick, event);
    if (event.dragging) Send(dragged.Get(), &DragHandler::OnEndDrag, event);
    event.dragging = false;
}

void PointerRouter::Hover(Pointer& pointer, Object* target) {
    // Only what the target does not lie within is left. Moving from child B to child C of the same
    // parent sends an exit to B and an enter to C, and nothing to the parent.
    std::erase_if(pointer.hovered, [&](const Ref<Object>& object) {
        if (object && target && target->IsWithin(*object)) return false;
        Send(object.Get(), &HoverHandler::OnPointerExit, pointer.event);
        return true;
    });
    for (Object* object = target; object; object = object->Parent()) {
        if (std::ranges::count(pointer.hovered, Ref<Object>(object)) > 0) continue;
        pointer.hovered.push_back(object);
        Send(object, &HoverHandler::OnPointerEnter, pointer.event);
    }
}

}  // namespace engine::ui
