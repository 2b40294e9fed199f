#pragma once

#include <list>
#include <vector>

#include "engine/input/input.h"
#include "engine/ui/pointer/pointer_event.h"

namespace engine::ui {

/// Turns each frame's touches and mouse into pointer events, and remembers the selected control.
class PointerRouter {
public:
    static PointerRouter& Current();

    void Update();

    Object* Selected() const { return selected.Get(); }
    void Select(Object* object);
    /// What the pointer was over when it was last routed, before any handler changed the screen.
    bool WasOverUi(int pointerId) const;

private:
    struct Pointer {
        PointerEvent event;
        Ref<Object> pressed;
        Ref<Object> dragged;
        std::vector<Ref<Object>> hovered;
        bool overUi = false;
        bool finished = false;
    };

    Pointer& Track(int pointerId, Vec2 position, Vec2 delta);
    void RouteTouch(const Touch& touch);
    void RouteMouse();
    void RouteButton(MouseButton mouseButton, PointerButton button);
    void Press(Pointer& pointer);
    void Move(Pointer& pointer);
    void Release(Pointer& pointer, bool mayClick);
    void Hover(Pointer& pointer, Object* target);

    std::list<Pointer> pointers;
    Ref<Object> selected;
    bool mouseSeen = false;
};

}  // namespace engine::ui
