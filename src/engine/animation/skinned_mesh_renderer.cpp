/*
 * Bends a skin's mesh on the CPU to follow its animator's bones and hands the result to the
 * renderer. Until there is a pose, the unbent mesh and its bounds stand in. Bounds come from the
 * joints alone, so asking for them never bends the mesh.
 */
#include "engine/animation/skinned_mesh_renderer.h"

#include "engine/animation/animator.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/object.h"

namespace engine {
namespace {

constexpr float FleshMargin = 0.23f;  // metres that a body reaches beyond its joints

}  // namespace

Bounds SkinnedMeshRenderer::LocalBounds() const {
    if (!IsPosed()) return skin ? skin->mesh->LocalBounds() : Bounds{};
    Vec3 min(Infinity), max(-Infinity);
    for (const Pose& bone : animator->Bones().values) {
        min = glm::min(min, bone.position);
        max = glm::max(max, bone.position);
    }
    return Bounds::FromMinMax(min - FleshMargin, max + FleshMargin);
}

Bounds SkinnedMeshRenderer::WorldBounds() const {
    return LocalBounds().Transformed(Owner().LocalToWorld());
}

Renderer::Geometry SkinnedMeshRenderer::GeometryFor(const Camera&) {
    if (!skin) return {};
    // Kept in a member because the returned geometry points to it.
    placement = Owner().LocalToWorld();
    if (!IsPosed()) return {skin->mesh.get(), {&placement, 1}};
    // Further cameras that see the same revision reuse the bent mesh.
    if (bentRevision != animator->Revision()) Bend();
    return {&bent, {&placement, 1}};
}

void SkinnedMeshRenderer::CopyVisualTo(Object& copy) const {
    if (!skin) return;
    MeshRenderer& twin = AddMesh(copy, skin->mesh, materials);
    twin.SetEnabled(Enabled());
    twin.forcedOff = forcedOff;
}

bool SkinnedMeshRenderer::IsPosed() const {
    return skin && animator && animator->Revision() != 0;
}

void SkinnedMeshRenderer::Bend() {
    PerBone<glm::mat3> turns;
    PerBone<Vec3> shifts;
    for (int i = 0; i < BoneCount; ++i) {
        const Pose& bone = animator->Bones().values[i];
        turns.values[i] = glm::mat3_cast(bone.rotation);
        // Moves a vertex v to rotation * (v - joint) + position. A bone raised 0.2 without a turn
        // shifts its vertices by 0.2.
        shifts.values[i] =
            bone.position - bone.rotation * animator->controller->skeleton.joints.values[i];
    }

    // Starts again from the rest mesh, or each bend would add to the last.
    vertices = skin->mesh->Vertices();
    for (std::size_t i = 0; i < vertices.size(); ++i) {
        // Needs a binding for each vertex, in the same order.
        const auto [first, second, weight] = skin->bindings[i];
        const glm::mat3 turn = turns[first] * (1.0f - weight) + turns[second] * weight;
        vertices[i].position =
            turn * vertices[i].position + LerpUnclamped(shifts[first], shifts[second], weight);
        vertices[i].normal = turn * vertices[i].normal;
    }
    bent.Set(vertices, skin->mesh->Indices(), skin->mesh->SubMeshes());
    bentRevision = animator->Revision();
}

}  // namespace engine
