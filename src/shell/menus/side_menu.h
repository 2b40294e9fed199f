#pragma once

#include "engine/scene/object.h"
#include "engine/ui/ui_fwd.h"

namespace Tarmavion {

/// A panel that slides in from the edge, also while the game is paused. Beside it, it switches an
/// independent side panel and a block of lights. Every reference is optional.
class SideMenu final : public engine::Component {
public:
    engine::Ref<engine::ui::Box> sideMenuPanel;
    engine::Ref<engine::ui::CanvasGroup> sidePanelCanvasGroup;
    engine::Ref<engine::Object> lightBlock;
    engine::Vec2 closedPosition{300.0f, 0.0f}, openPosition{0.0f, 0.0f};
    float transitionDuration = 0.25f;  ///< real seconds

    void ToggleMenu();
    bool IsMenuOpen() const { return isMenuOpen; }
    /// At once, with no slide.
    void CloseMenu();
    void ToggleSidePanel() { SetSidePanelVisible(!isSidePanelVisible); }
    void SetSidePanelVisible(bool visible);
    void ToggleLightBlock();

private:
    void OnCreate() override;
    engine::Routine SlideTo(engine::Vec2 target);

    bool isMenuOpen = false;
    bool isSidePanelVisible = false;
    engine::RoutineHandle slide;
};

}  // namespace Tarmavion
