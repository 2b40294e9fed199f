/*
 * Builds the common window on a backdrop, and gives the buttons of a finished screen their click
 * sound.
 */
#include "content/screens/dialog.h"

#include "procedural/sounds/sounds.h"
#include "shell/menus/audio_manager.h"

namespace Tarmavion::Content {

using namespace engine;

Dialog AddDialog(Node screen, std::string name, float width) {
    const auto backdrop = screen.Backdrop(std::move(name));
    const auto window = backdrop.Panel("Window").At(Anchor::Center).Width(width);
    window.FitHeight().AsColumn({.spacing = 22, .padding = 44});
    return {backdrop, window, window.Label("Title", "", TextRole::Title).Height(64)};
}

void AddClickSounds(Node screen) {
    // Inactive objects are included because dialogs may still be hidden here. Buttons added after
    // this call stay silent, so call it last.
    for (ui::Button* button : screen.Object().GetAllInChildren<ui::Button>(Inactive::Include)) {
        button->Bind("PlaySound", [] {
            // Looked up at the press; without a manager the button is just silent.
            if (AudioManager* audio = AudioManager::Instance()) audio->PlaySound(Sounds::Click());
        });
    }
}

}  // namespace Tarmavion::Content
