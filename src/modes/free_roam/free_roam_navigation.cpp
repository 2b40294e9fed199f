#include "modes/free_roam/free_roam_navigation.h"

#include <algorithm>

#include "engine/scene/object.h"

namespace Tarmavion::FreeRoam {

using namespace engine;

namespace {

void Show(Object* object, bool visible) {
    if (object && object->ActiveSelf() != visible) object->SetActive(visible);
}

}  // namespace

void FreeRoamNavigation::SetMapIcon(int index, bool active, Vec3 target, int kind) {
    if (index < 0 || index >= MapIconCapacity()) return;
    iconTargets.resize(mapIcons.size(), Vec3(0.0f));
    iconKinds.resize(mapIcons.size(), -1);
    Show(mapIcons[index].Get(), active);
    if (!active) return;
    iconTargets[index] = target;
    if (kind >= 0) iconKinds[index] = kind;
}

void FreeRoamNavigation::SetMarker(int index, bool active, Vec3 target, int kind) {
    if (index < 0 || index >= MarkerCapacity()) return;
    Marker& marker = markers[index];
    if (marker.active != active) Show(marker.root.Get(), active);
    marker.active = active;
    if (!active) return;
    marker.target = target;
    if (kind >= 0) marker.kind = kind;
}

void FreeRoamNavigation::HideLegendRows(int count) {
    const int rows = std::min(count, static_cast<int>(legendRows.size()));
    for (int i = 0; i < rows; ++i) Show(legendRows[i].Get(), false);
}

bool FreeRoamNavigation::MapIconShown(int index) const {
    return index >= 0 && index < MapIconCapacity() && mapIcons[index] &&
           mapIcons[index]->ActiveSelf();
}

Vec3 FreeRoamNavigation::MapIconTarget(int index) const {
    return index >= 0 && index < static_cast<int>(iconTargets.size()) ? iconTargets[index]
                                                                      : Vec3(0.0f);
}

int FreeRoamNavigation::MapIconKind(int index) const {
    return index >= 0 && index < static_cast<int>(iconKinds.size()) ? iconKinds[index] : -1;
}

}  // namespace Tarmavion::FreeRoam
