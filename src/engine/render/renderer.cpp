/*
 * Enters renderers into the current scene while they are enabled, and supplies their slot
 * overrides and default bounds.
 */
#include "engine/render/renderer.h"

#include "engine/render/render_scene.h"
#include "engine/scene/object.h"

namespace engine {

PropertyBlock& Renderer::SlotOverrides(size_t slot) {
    // Makes room for all materials at once. A later growth can move the blocks, so references to
    // them should not be kept.
    if (slot >= slotOverrides.size()) slotOverrides.resize(std::max(slot + 1, materials.size()));
    return slotOverrides[slot];
}

const PropertyBlock* Renderer::FindSlotOverrides(size_t slot) const {
    return slot < slotOverrides.size() ? &slotOverrides[slot] : nullptr;
}

Bounds Renderer::LocalBounds() const {
    return WorldBounds().Transformed(Owner().WorldToLocal());
}

Renderer::Geometry Renderer::InWorldSpace(const Mesh& mesh) {
    // Static because the returned span still points at it after the call.
    static const Mat4 identity(1.0f);
    return {&mesh, {&identity, 1}};
}

void Renderer::OnEnable() {
    RenderScene::Current().Add(*this);
}

void Renderer::OnDisable() {
    RenderScene::Current().Remove(*this);
}

}  // namespace engine
