/*
 * Spawns a trial car at start and swaps a wheel on demand; an empty list or a null first entry
 * makes either step do nothing.
 */
#include "tuning/workbench/controller_tuning.h"

#include "engine/input/input.h"
#include "engine/scene/scenes.h"

using namespace engine;

namespace Tarmavion {

void ControllerTuning::OnStart() {
    if (!Cars.empty() && Cars.front()) Cars.front()->Instantiate(Owner().WorldPose());
}

void ControllerTuning::OnFrame() {
    if (Input::Pressed(Key::Space)) SwapWheel();
}

void ControllerTuning::SwapWheel() {
    Object* old = Scenes::FindObject("Wheel_UL");
    if (!old || Wheels.empty() || !Wheels.front()) return;
    // The new wheel copies pose, parent and scale from the old, which must therefore go last.
    Object& wheel = Wheels.front()->Instantiate(old->WorldPose(), old->Parent());
    MatchGlobalScale(wheel, *old);
    old->SetParent(&wheel);
    old->Destroy();
}

void ControllerTuning::MatchGlobalScale(Object& target, const Object& reference) {
    const Vec3 parentScale = target.Parent() ? target.Parent()->WorldScale() : Vec3(1.0f);
    // Under a parent of scale 4, a reference of 2 needs 0.5.
    target.SetLocalScale(reference.WorldScale() / parentScale);
}

}  // namespace Tarmavion
