/*
 * Gives the region to the first orbit camera found on enabling and remembers that camera, so that
 * disabling clears the region on the same one.
 */
#include "appearance/paint/paint_stage.h"

#include "engine/scene/scenes.h"
#include "engine/ui/box.h"
#include "shell/garage/orbit_camera.h"

namespace Tarmavion {

using namespace engine;

void PaintStage::OnEnable() {
    SmartOrbitCamera* found = Scenes::Find<SmartOrbitCamera>();
    if (!found || !region) return;
    camera = *found;
    camera->SetPresentationRegion(*region);
}

void PaintStage::OnDisable() {
    if (camera) camera->ClearPresentationRegion();
    camera = {};
}

}  // namespace Tarmavion
