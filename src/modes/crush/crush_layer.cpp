/*
 * Registers the name of the physics layer used for destruction.
 */
#include "modes/crush/crush_layer.h"

#include "engine/scene/layers.h"

namespace Tarmavion {

void AddCrushLayer() {
    engine::Layers::SetName(CrushDestructionLayer, CrushLayerName);
}

}  // namespace Tarmavion
