/*
 * Slides a side menu between two positions and switches a side panel and a light block. The menu's
 * state and its motion are separate: the flag changes at once, while a coroutine moves the panel
 * after it.
 */
#include "shell/menus/side_menu.h"

#include "engine/scene/time.h"
#include "engine/ui/canvas.h"

using namespace engine;

namespace Tarmavion {

void SideMenu::OnCreate() {
    CloseMenu();
    isSidePanelVisible = sidePanelCanvasGroup && sidePanelCanvasGroup->alpha > 0.0f;
}

void SideMenu::ToggleMenu() {
    isMenuOpen = !isMenuOpen;
    if (!sideMenuPanel) return;
    // The old slide must end first, or two would move the panel at once. The new one starts from
    // where the panel is, so a toggle midway turns back without a jump.
    slide.Stop();
    slide = Run(SlideTo(isMenuOpen ? openPosition : closedPosition));
}

Routine SideMenu::SlideTo(Vec2 target) {
    const Vec2 start = sideMenuPanel->AnchoredPosition();
    // Unscaled time keeps the menu moving while game time is stopped.
    for (float elapsed = 0.0f; (elapsed += Time::UnscaledDelta()) < transitionDuration;) {
        sideMenuPanel->SetAnchoredPosition(
            Lerp(start, target, SmoothStep(0.0f, 1.0f, elapsed / transitionDuration)));
        co_await NextFrame();
    }
    sideMenuPanel->SetAnchoredPosition(target);
}

void SideMenu::CloseMenu() {
    // A slide left running would move the panel away again from the closed position set here.
    slide.Stop();
    isMenuOpen = false;
    if (sideMenuPanel) sideMenuPanel->SetAnchoredPosition(closedPosition);
}

void SideMenu::SetSidePanelVisible(bool visible) {
    isSidePanelVisible = visible;
    if (sidePanelCanvasGroup) sidePanelCanvasGroup->alpha = visible ? 1.0f : 0.0f;
}

void SideMenu::ToggleLightBlock() {
    if (lightBlock) lightBlock->SetActive(!lightBlock->ActiveSelf());
}

}  // namespace Tarmavion
