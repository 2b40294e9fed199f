#pragma once

namespace engine {
class Object;
}

namespace Tarmavion::FreeRoam {
class FreeRoamHud;
}

namespace Tarmavion::Content {

/// Free roam's panels, popups and toast on a canvas of their own at `root`.
FreeRoam::FreeRoamHud& BuildFreeRoamHud(engine::Object& root);

}  // namespace Tarmavion::Content
