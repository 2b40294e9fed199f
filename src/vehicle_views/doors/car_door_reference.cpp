/*
 * Turns a door between its closed and open rotations and takes along objects that are not its
 * children. SetOpen fixes both ends of the swing, OnFrame advances it, and Show applies it unless
 * the panel has come loose.
 */
#include "vehicle_views/doors/car_door_reference.h"

#include "engine/scene/time.h"
#include "vehicle_sim/damage/detachable_part.h"

namespace Tarmavion {

using namespace engine;

const std::string& CarDoorReference::DisplayName() const {
    return displayName.empty() ? Owner().Name() : displayName;
}

bool CarDoorReference::SetOpen(bool open, bool instant) {
    const bool changed = std::exchange(isOpen, open) != open;
    if (!changed && !instant) return false;

    // Starting from the present rotation lets a door reversed in mid-swing turn back from where it
    // is, without a jump.
    fromRotation = Target().LocalRotation();
    toRotation = Euler(open ? openLocalEuler : closedLocalEuler);
    animationProgress = instant || animationDuration <= 0.0f ? 1.0f : 0.0f;
    if (animationProgress == 1.0f) Show();
    return changed;
}

void CarDoorReference::OnCreate() {
    const Object& door = Target();
    for (const Ref<Object>& object : moveWithDoor) {
        // Objects below the door already move with it in the tree. The others have their pose in
        // the door's space recorded here, before SetOpen below can turn the door.
        if (!object || object->IsWithin(door)) continue;
        carried.push_back({object,
                           {door.InverseTransformPoint(object->Position()),
                            Inverse(door.Rotation()) * object->Rotation()}});
    }
    panel = door.Get<Traxvel_DetachablePart>();
    SetOpen(isOpen, true);
    animationDuration = doorType == CarDoorType::FrontLeftDoor ? 0.5f : 1.0f;
}

void CarDoorReference::OnFrame() {
    const bool wasLoose = std::exchange(loose, panel && !panel->IsLocked());
    // A change of `loose` also gets through at rest, so a panel locked again is put back to its
    // commanded rotation, even if the command came while it was loose.
    if (animationProgress >= 1.0f && loose == wasLoose) return;
    const float step = animationDuration > 0.0f ? Time::Delta() / animationDuration : 1.0f;
    animationProgress = MoveTowards(animationProgress, 1.0f, step);
    Show();
}

void CarDoorReference::Show() {
    if (loose) return;
    Object& door = Target();
    door.SetLocalRotation(Slerp(fromRotation, toRotation, animationProgress));
    for (const auto& [object, inDoor] : carried) {
        if (!object) continue;
        object->SetWorldPose(
            {door.TransformPoint(inDoor.position), door.Rotation() * inDoor.rotation});
    }
}

}  // namespace Tarmavion
