#pragma once

#include <vector>

#include "engine/scene/object.h"
#include "engine/ui/ui_fwd.h"

namespace Tarmavion {

class SideMenu;

/// Lets Escape, which is also a phone's back key, close the menu's topmost window by pressing its
/// own close button, and at last the side menu.
class MenuBackKey final : public engine::Component {
public:
    /// The topmost first. A window counts as open while its button can be pressed.
    std::vector<engine::Ref<engine::ui::Button>> closeButtons;
    engine::Ref<SideMenu> sideMenu;

private:
    void OnFrame() override;

    bool typing = false;
};

}  // namespace Tarmavion
