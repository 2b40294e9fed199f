#pragma once

#include "engine/ui/box.h"

namespace engine::ui {

enum class PointerButton { Primary, Secondary, Middle };

/// What a finger or the mouse is doing. One record serves a whole gesture.
struct PointerEvent {
    int pointerId = 0;  ///< the finger's id; each mouse button has one of its own
    PointerButton button = PointerButton::Primary;
    Vec2 position{0.0f};  ///< screen pixels
    Vec2 delta{0.0f};     ///< since the last frame
    Vec2 pressPosition{0.0f};
    Vec2 scroll{0.0f};             ///< wheel notches, positive away from the player
    bool useDragThreshold = true;  ///< clear it on the press, and the first movement drags
    bool dragging = false;
    Ref<Object> hit;  ///< the topmost pointer target under it

    bool IsPrimary() const { return button == PointerButton::Primary; }
};

// A component hears events by deriving from these. An event bubbles from the graphic that was hit
// up to the first object with enabled handlers of its kind, and goes to all on that object.

class PressHandler {
public:
    virtual void OnPointerDown(PointerEvent&) {}
    /// Always follows the press: at release, or when another object takes the gesture as a drag.
    virtual void OnPointerUp(PointerEvent&) {}
    /// After the release, when it came over the object that was pressed.
    virtual void OnPointerClick(PointerEvent&) {}

protected:
    ~PressHandler() = default;
};

class DragHandler {
public:
    /// False passes the gesture on to the parents.
    virtual bool TakesDrag() const { return true; }
    virtual void OnBeginDrag(PointerEvent&) {}
    virtual void OnDrag(PointerEvent&) {}
    virtual void OnEndDrag(PointerEvent&) {}

protected:
    ~DragHandler() = default;
};

class ScrollHandler {
public:
    virtual void OnScroll(PointerEvent&) = 0;

protected:
    ~ScrollHandler() = default;
};

/// Unlike the others, these go to every ancestor that the pointer enters or leaves.
class HoverHandler {
public:
    virtual void OnPointerEnter(PointerEvent&) {}
    virtual void OnPointerExit(PointerEvent&) {}

protected:
    ~HoverHandler() = default;
};

/// Turns the pointer events of its object into signals, for code that sits on another.
class PointerEvents final : public Element,
                            public PressHandler,
                            public DragHandler,
                            public HoverHandler {
public:
    Signal<PointerEvent&> down, up, click, beginDrag, drag, endDrag, enter, exit;

private:
    void OnPointerDown(PointerEvent& event) override { down.Raise(event); }
    void OnPointerUp(PointerEvent& event) override { up.Raise(event); }
    void OnPointerClick(PointerEvent& event) override { click.Raise(event); }
    bool TakesDrag() const override {
        return beginDrag.HasSubscribers() || drag.HasSubscribers() || endDrag.HasSubscribers();
    }
    void OnBeginDrag(PointerEvent& event) override { beginDrag.Raise(event); }
    void OnDrag(PointerEvent& event) override { drag.Raise(event); }
    void OnEndDrag(PointerEvent& event) override { endDrag.Raise(event); }
    void OnPointerEnter(PointerEvent& event) override { enter.Raise(event); }
    void OnPointerExit(PointerEvent& event) override { exit.Raise(event); }
};

}  // namespace engine::ui
