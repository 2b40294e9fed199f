/*
 * On creation this copies the skidmark template of each ground entry under its own object, then
 * forwards marks and cleaning to the surface picked by ground index. Wheels share these surfaces
 * and keep the returned index themselves.
 */
#include "vehicle_sim/wheel/skidmarks_manager.h"

#include "vehicle_sim/wheel/ground_materials.h"
#include "vehicle_sim/wheel/skidmarks.h"

using namespace engine;

namespace Tarmavion {

void Traxvel_SkidmarksManager::OnCreate() {
    for (const auto& ground : Traxvel_GroundMaterials::Instance().frictions) {
        // The slot is added before the template check, so a ground without skidmarks still takes a
        // place and later indexes keep matching the table.
        Ref<Traxvel_Skidmarks>& surface = skidmarks.emplace_back();
        if (!ground.skidmark) continue;
        Object& copy = ground.skidmark->Instantiate(Pose{}, &Owner());
        if (ground.groundMaterial) copy.SetName(copy.Name() + "_" + ground.groundMaterial->name);
        surface = copy.Get<Traxvel_Skidmarks>();
    }
}

Traxvel_Skidmarks* Traxvel_SkidmarksManager::Surface(int index) const {
    return index >= 0 && index < std::ssize(skidmarks) ? skidmarks[index].Get() : nullptr;
}

int Traxvel_SkidmarksManager::AttachSkidMark(Vec3 position, Vec3 normal, float intensity,
                                             float width, int lastIndex, int groundIndex) {
    Traxvel_Skidmarks* surface = Surface(groundIndex);
    // The exchange comes first so that the ground is remembered even when it has no surface. A
    // call whose ground differs from the previous call's lays nothing.
    if (std::exchange(lastGroundSlot, groundIndex) != groundIndex || !surface) {
        return Traxvel_Skidmarks::NoMark;
    }
    return surface->AttachSkidMark(position, normal, intensity, width, lastIndex);
}

void Traxvel_SkidmarksManager::ProcessCleanSkidmarks() {
    for (int i = 0; i < std::ssize(skidmarks); ++i) ProcessCleanSkidmarks(i);
}

void Traxvel_SkidmarksManager::ProcessCleanSkidmarks(int index) {
    if (Traxvel_Skidmarks* surface = Surface(index)) surface->Clean();
}

}  // namespace Tarmavion
