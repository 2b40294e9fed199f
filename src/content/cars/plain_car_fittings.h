#pragma once

#include "engine/render/render_fwd.h"

namespace Tarmavion {
class Traxvel_CarControllerV3;
}

namespace Tarmavion::Content {

/// Gives the plain body its panels, lamps, exhaust, calipers and hitch.
void FitOutPlainCar(Traxvel_CarControllerV3& car, const engine::MaterialPtr& paint,
                    const engine::MaterialPtr& trim);

}  // namespace Tarmavion::Content
