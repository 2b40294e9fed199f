/*
 * Looks the layer up by name on each enable; an unknown name logs a warning and leaves the layers
 * as they were.
 */
#include "vehicle_sim/fittings/set_layer.h"

#include "engine/core/log.h"
#include "engine/scene/object.h"

namespace Tarmavion {

using namespace engine;

void Traxvel_SetLayer::OnEnable() {
    const int number = Layers::Named(layer);
    if (number < 0) return LogWarning("{}: no layer is named \"{}\".", Owner().Name(), layer);

    Owner().SetLayer(number);
    if (!setChildren) return;
    for (Object& child : Owner().Children()) child.SetLayer(number);
}

}  // namespace Tarmavion
