/*
 * Pages through panels by index, with buttons and keys both ending in Show, which leaves at most
 * one panel active.
 */
#include "vehicle_views/hud/window_selector.h"

#include "engine/input/input.h"
#include "engine/ui/controls/button.h"

using namespace engine;

namespace Tarmavion {

void WindowSelector::OnStart() {
    Show(currentWindowIndex);
    if (leftArrow) clicks += leftArrow->clicked.Subscribe([this] { SelectPreviousWindow(); });
    if (rightArrow) clicks += rightArrow->clicked.Subscribe([this] { SelectNextWindow(); });
}

void WindowSelector::OnFrame() {
    if (Input::Pressed(Key::Left)) {
        SelectPreviousWindow();
    } else if (Input::Pressed(Key::Right)) {
        SelectNextWindow();
    }
}

void WindowSelector::Show(int index) {
    const int count = static_cast<int>(windows.size());
    if (count == 0) return;
    // The index wraps at both ends: with four windows, -1 becomes 3 and 4 becomes 0. This also
    // brings a preset start index into range.
    currentWindowIndex = Modulo(index, count);
    for (int i = 0; i < count; ++i) {
        if (windows[i]) windows[i]->SetActive(i == currentWindowIndex);
    }
}

}  // namespace Tarmavion
