#include "modes/free_roam/free_roam_navigation.h"

#include <algorithm>

#include "engine/scene/object.h"
#include "engine/ui/box.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/text/label.h"

namespace Tarmavion::FreeRoam {

using namespace engine;

namespace {

void Show(Component* part, bool visible) {
    if (part && part->Owner().ActiveSelf() != visible) part->Owner().SetActive(visible);
}

}  // namespace

void FreeRoamNavigation::SetMapIcon(int index, bool active, Vec3 target, int kind) {
    if (index < 0 || index >= MapIconCapacity()) return;
    mapIconTargets.resize(mapIcons.size(), Vec3(0.0f));
    mapIconKinds.resize(mapIcons.size(), -1);
    ui::Box* icon = mapIcons[index].Get();
    Show(icon, active);
    if (!active) return;
    mapIconTargets[index] = target;
    if (kind < 0 || kind == mapIconKinds[index] || kind >= static_cast<int>(kindColors.size()))
        return;
    mapIconKinds[index] = kind;
    if (icon && icon->Owner().ChildCount() > 0)
        if (auto* fill = icon->Owner().Child(0).Get<ui::Image>()) fill->color = kindColors[kind];
}

void FreeRoamNavigation::SetMarker(int index, bool active, Vec3 target, int kind) {
    if (index < 0 || index >= MarkerCapacity()) return;
    Marker& marker = markers[index];
    if (marker.active != active) Show(marker.root.Get(), active);
    marker.active = active;
    if (!active) return;
    marker.target = target;
    if (kind < 0 || kind >= static_cast<int>(kindIcons.size()) || kind == marker.kind) return;
    marker.kind = kind;
    if (marker.icon) marker.icon->sprite = kindIcons[kind];
    // A kind without a colour of its own shows white.
    if (marker.background)
        marker.background->color =
            kind < static_cast<int>(kindColors.size()) ? kindColors[kind] : Colors::White;
}

void FreeRoamNavigation::HideLegendRows(int count) {
    const int rows = std::min(count, static_cast<int>(legendLabels.size()));
    for (int i = 0; i < rows; ++i) Show(legendLabels[i].Get(), false);
}

}  // namespace Tarmavion::FreeRoam
