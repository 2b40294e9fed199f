#include "shell/menus/back_key.h"

#include <utility>

#include "engine/input/input.h"
#include "engine/ui/controls/button.h"
#include "shell/menus/side_menu.h"
#include "shell/scenes/scene_transition.h"

using namespace engine;

namespace Tarmavion {

void MenuBackKey::OnFrame() {
    // Escape in a text field only ends the typing, whichever of the two hears it first.
    const bool wasTyping = std::exchange(typing, Input::HasTextFocus());
    if (!Input::Pressed(Key::Escape) || wasTyping || typing ||
        TarmavionSceneTransition::IsLoading())
        return;
    for (const Ref<ui::Button>& button : closeButtons) {
        if (button && button->ActiveAndEnabled() && button->IsInteractable())
            return button->Click();
    }
    if (sideMenu && sideMenu->IsMenuOpen()) sideMenu->ToggleMenu();
}

}  // namespace Tarmavion
