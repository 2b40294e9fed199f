/*
 * Shows a label's shape in the scene through a mesh renderer. While enabled it refreshes in every
 * layout phase: it swaps the material if another is wanted, and fills the renderer's mesh again
 * only when the shape's version or the tint has changed. Labels without a material of their own
 * share one of two, for text within the scene or on top of it.
 */
#include "engine/ui/text/world_label.h"

#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/world.h"
#include "engine/ui/graphics/atlas.h"

namespace engine::ui {
namespace {

MaterialPtr MakeMaterial(bool onTop) {
    MaterialPtr material = Material::Create("WorldText");
    material->SetTexture("_Atlas", Atlas::Shared().GetTexture());
    material->SetFloat("_FieldPerUv", Atlas::Side / (2.0f * Atlas::SpreadTexels));
    material->SetInt("_ZTest", onTop ? 0 : 1);
    material->SetQueue(onTop ? RenderQueue::Overlay : RenderQueue::Transparent);
    material->SetDepthOffset(1.0f);
    return material;
}

const MaterialPtr& SharedMaterial(bool onTop) {
    // Statics inside the function are made at the first call, not at program start, as they ask
    // the shared atlas for its texture.
    static const MaterialPtr inScene = MakeMaterial(false);
    static const MaterialPtr overScene = MakeMaterial(true);
    return onTop ? overScene : inScene;
}

}  // namespace

MeshRenderer& WorldLabel::GetRenderer() {
    if (!renderer) {
        renderer = AddMesh(Owner(), std::make_shared<Mesh>(), SharedMaterial(alwaysOnTop));
        renderer->shadowCasting = ShadowCasting::Off;
        renderer->receiveShadows = false;
    }
    return *renderer;
}

void WorldLabel::OnEnable() {
    GetRenderer().SetEnabled(true);
    onLayout = World::Current().On(Phase::Layout).Subscribe([this] { Refresh(); });
    // Fills the mesh at once, without waiting for the next layout phase.
    Refresh();
}

void WorldLabel::OnDisable() {
    // The callback holds `this`, so the subscription ends with the enabled state.
    onLayout.Reset();
    if (renderer) renderer->SetEnabled(false);
}

void WorldLabel::Refresh() {
    const MaterialPtr& wanted = material ? material : SharedMaterial(alwaysOnTop);
    // `GetRenderer` makes the renderer when there is none, which lets the code below use it
    // directly.
    if (GetRenderer().GetMaterial() != wanted) renderer->SetMaterial(wanted);

    const ShapeMesh& shape = CurrentMesh();
    // The tint is multiplied into the vertex colours, so a change of tint alone also needs new
    // vertices.
    if (shownVersion == MeshVersion() && shownTint == Tint()) return;
    shownVersion = MeshVersion();
    shownTint = Tint();

    // Keeps its capacity between calls and is shared by the labels of a thread, hence the
    // clearing.
    thread_local std::vector<Vertex> vertices;
    vertices.clear();
    for (const ShapeVertex& vertex : shape.vertices) {
        // Text is unlit, which leaves the normal free to carry the edge to the shader.
        const Vec3 edge(vertex.edge.level, vertex.edge.softness / vertex.edge.range, 0.0f);
        vertices.push_back(
            {Vec3(vertex.position, 0.0f), edge, vertex.uv, vertex.color * shownTint});
    }
    renderer->mesh->Set(vertices, shape.indices);
}

}  // namespace engine::ui
