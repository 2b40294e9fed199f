#pragma once

#include "engine/core/math.h"

namespace engine {
class Object;
}

namespace engine::ui {

/// The topmost pointer target at a point of the screen, or null.
Object* HitTest(Vec2 screenPoint);
/// The object that a press at this point would go to after bubbling, or null.
Object* PressTargetAt(Vec2 screenPoint);

/// Whether that finger is over a pointer target in this frame, the one of its release included.
bool IsFingerOverUi(int fingerId);
bool IsMouseOverUi();

/// The object of the control last pressed, or null after a press on anything else.
Object* SelectedObject();
void Select(Object* object);

}  // namespace engine::ui
