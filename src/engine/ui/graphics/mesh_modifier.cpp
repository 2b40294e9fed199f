/*
 * Marks the graphic on the owner's object dirty, or does nothing when there is none.
 */
#include "engine/ui/graphics/mesh_modifier.h"

#include "engine/scene/object.h"
#include "engine/ui/graphics/graphic.h"

namespace engine::ui {

void MeshModifier::Refresh() {
    if (Graphic* graphic = Owner().Get<Graphic>()) graphic->MarkDirty();
}

}  // namespace engine::ui
