#include "engine/render/merged_renderer.h"

#include <algorithm>
#include <optional>

#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/scene/object.h"
#include "engine/scene/per_run.h"

namespace engine {
namespace {

/// A member that has drifted less than this from where it joined still counts as in place: it
/// is about a hundredth of a millimetre at a metre from a hinge.
constexpr float PoseTolerance = 1e-5f;

/// The object's pose in the axes of `above`, one of its ancestors, or in the world's when null;
/// nothing when `above` is not among its ancestors. It is built from the local poses, which keeps
/// it exact however far from the origin the whole stands.
std::optional<Mat4> PoseWithin(const Object& object, const Object* above) {
    Mat4 pose(1.0f);
    for (const Object* link = &object; link != above; link = link->Parent()) {
        if (!link) return std::nullopt;
        pose = Compose(link->LocalPosition(), link->LocalRotation(), link->LocalScale()) * pose;
    }
    return pose;
}

std::optional<Mat4> PoseInLead(const Object& member, const Object& lead) {
    const std::optional<Mat4> leadPose = PoseWithin(lead, lead.Parent());
    const std::optional<Mat4> memberPose = PoseWithin(member, lead.Parent());
    if (!leadPose || !memberPose) return std::nullopt;
    return glm::inverse(*leadPose) * *memberPose;
}

bool Near(const Mat4& a, const Mat4& b) {
    for (int column = 0; column < 4; ++column) {
        for (int row = 0; row < 4; ++row) {
            if (std::abs(a[column][row] - b[column][row]) > PoseTolerance) return false;
        }
    }
    return true;
}

const Material* SlotMaterial(const Renderer& renderer, size_t slot) {
    return slot < renderer.materials.size() ? renderer.materials[slot].get() : nullptr;
}

bool HasOwnValues(const Renderer& renderer, size_t slots) {
    if (!renderer.overrides.Empty()) return true;
    for (size_t slot = 0; slot < slots; ++slot) {
        const PropertyBlock* block = renderer.FindSlotOverrides(slot);
        if (block && !block->Empty()) return true;
    }
    return false;
}

bool DrawsAlike(const Renderer& a, const Renderer& b) {
    return a.minDrawDistance == b.minDrawDistance && a.maxDrawDistance == b.maxDrawDistance &&
           a.nearGroup == b.nearGroup && a.shadowCasting == b.shadowCasting &&
           a.receiveShadows == b.receiveShadows && a.sortingOrder == b.sortingOrder &&
           a.isStatic == b.isStatic && !a.detailSwitch && !b.detailSwitch;
}

/// One source of a merged mesh.
struct Source {
    std::weak_ptr<const Mesh> mesh;
    std::uint64_t change = 0;
    Mat4 placement{1.0f};
};

/// The merged meshes of this run, so that every car of a kind draws the same one.
struct MergedMeshes {
    struct Entry {
        std::vector<Source> sources;
        std::weak_ptr<Mesh> merged;
    };
    std::vector<Entry> entries;

    MeshPtr Find(std::span<const Source> sources) {
        std::erase_if(entries, [](const Entry& entry) { return entry.merged.expired(); });
        for (const Entry& entry : entries) {
            if (std::ranges::equal(entry.sources, sources, [](const Source& a, const Source& b) {
                    return !a.mesh.owner_before(b.mesh) && !b.mesh.owner_before(a.mesh) &&
                           !a.mesh.expired() && a.change == b.change && a.placement == b.placement;
                })) {
                return entry.merged.lock();
            }
        }
        return nullptr;
    }
};

MeshPtr Build(std::span<const Source> sources) {
    std::vector<MeshPtr> meshes;
    size_t slots = 0;
    for (const Source& source : sources) {
        meshes.push_back(std::const_pointer_cast<Mesh>(source.mesh.lock()));
        slots = std::max(slots, meshes.back()->SubMeshes().size());
    }
    std::vector<Vertex> vertices;
    std::vector<uint32_t> firstVertex;
    for (size_t i = 0; i < meshes.size(); ++i) {
        firstVertex.push_back(static_cast<uint32_t>(vertices.size()));
        const Mat4& placement = sources[i].placement;
        // A member that is not turned keeps its normals as they are, since some meshes, such as
        // a text's, carry other values in them.
        const glm::mat3 turn = glm::inverse(glm::transpose(glm::mat3(placement)));
        const bool turned = !Near(Mat4(glm::mat3(placement)), Mat4(1.0f));
        for (Vertex vertex : meshes[i]->Vertices()) {
            vertex.position = TransformPoint(placement, vertex.position);
            if (turned) vertex.normal = Normalized(turn * vertex.normal);
            vertices.push_back(vertex);
        }
    }
    // Each slot holds the triangles of that slot of every member, in the members' order.
    std::vector<uint32_t> indices;
    std::vector<SubMesh> subMeshes(slots);
    for (size_t slot = 0; slot < slots; ++slot) {
        subMeshes[slot].firstIndex = static_cast<uint32_t>(indices.size());
        for (size_t i = 0; i < meshes.size(); ++i) {
            if (slot >= meshes[i]->SubMeshes().size()) continue;
            const SubMesh& part = meshes[i]->SubMeshes()[slot];
            const std::vector<uint32_t>& own = meshes[i]->Indices();
            for (uint32_t k = part.firstIndex; k < part.firstIndex + part.indexCount; ++k) {
                indices.push_back(own[k] + firstVertex[i]);
            }
        }
        subMeshes[slot].indexCount =
            static_cast<uint32_t>(indices.size()) - subMeshes[slot].firstIndex;
    }
    return std::make_shared<Mesh>(std::move(vertices), std::move(indices), std::move(subMeshes));
}

}  // namespace

void MergedRenderer::Merge(std::span<MeshRenderer* const> renderers) {
    ReleaseAll();
    members.clear();
    if (renderers.empty()) return;
    const Object& lead = renderers.front()->Owner();
    for (MeshRenderer* renderer : renderers) {
        const std::optional<Mat4> pose = PoseInLead(renderer->Owner(), lead);
        if (pose) members.push_back({.renderer = *renderer, .inLead = *pose});
    }
}

Bounds MergedRenderer::LocalBounds() const {
    return WorldBounds().Transformed(Owner().WorldToLocal());
}

Bounds MergedRenderer::WorldBounds() const {
    const MeshRenderer* lead = members.empty() ? nullptr : members.front().renderer.Get();
    if (!mesh || !lead) return Bounds(Owner().Position(), Vec3(0.0f));
    return mesh->LocalBounds().Transformed(lead->Owner().LocalToWorld());
}

Renderer::Geometry MergedRenderer::GeometryFor(const Camera& camera) {
    const MeshRenderer* lead = members.empty() ? nullptr : members.front().renderer.Get();
    if (!mesh || !lead || (camera.cullingMask & layers) != layers) return {};
    // A member's mesh may change after the members were looked over, such as a text's when it
    // is laid out anew: the same members then make the merged mesh again.
    if (std::ranges::any_of(members, [](const Member& member) {
            const MeshRenderer* renderer = member.renderer.Get();
            return member.merged && renderer && renderer->mesh &&
                   (member.mesh != renderer->mesh.get() ||
                    member.meshChange != renderer->mesh->LastChange());
        })) {
        Rebuild();
        if (!mesh) return {};
    }
    return {mesh.get(), {&lead->Owner().LocalToWorld(), 1}};
}

const Renderer& MergedRenderer::Look() const {
    const Renderer* lead = members.empty() ? nullptr : members.front().renderer.Get();
    return lead ? *lead : *this;
}

bool MergedRenderer::Mergeable(const Member& member) const {
    const MeshRenderer* renderer = member.renderer.Get();
    const MeshRenderer* lead = members.front().renderer.Get();
    if (!renderer || !lead || !renderer->mesh || !renderer->ActiveAndEnabled()) return false;
    if (renderer->forcedOff || !renderer->mesh->Pieces().empty()) return false;
    const size_t slots = renderer->mesh->SubMeshes().size();
    if (!DrawsAlike(*renderer, *lead) || HasOwnValues(*renderer, slots)) return false;
    for (size_t slot = 0; slot < slots; ++slot) {
        if (SlotMaterial(*renderer, slot) != SlotMaterial(*lead, slot)) return false;
    }
    const std::optional<Mat4> pose = PoseInLead(renderer->Owner(), lead->Owner());
    return pose && Near(*pose, member.inLead);
}

void MergedRenderer::OnLateFrame() {
    if (members.empty()) return;
    if (const MeshRenderer* lead = members.front().renderer.Get()) TakeSwitches(*lead);
    bool changed = false;
    LayerMask seen = Layers::Mask(Owner().Layer());
    // The others draw with the lead's look, so none is merged while the lead draws apart.
    const bool leadMerges = Mergeable(members.front());
    for (Member& member : members) {
        const bool mergeable = leadMerges && Mergeable(member);
        if (mergeable) {
            const Mesh& own = *member.renderer->mesh;
            changed |= member.mesh != &own || member.meshChange != own.LastChange();
            seen |= Layers::Mask(member.renderer->Owner().Layer());
        }
        changed |= std::exchange(member.merged, mergeable) != mergeable;
    }
    if (changed || seen != layers) {
        layers = seen;
        Rebuild();
    }
}

void MergedRenderer::TakeSwitches(const Renderer& lead) {
    shadowCasting = lead.shadowCasting;
    receiveShadows = lead.receiveShadows;
    minDrawDistance = lead.minDrawDistance;
    maxDrawDistance = lead.maxDrawDistance;
    sortingOrder = lead.sortingOrder;
    isStatic = lead.isStatic;
    if (nearGroup != lead.nearGroup) nearGroup = lead.nearGroup;
}

void MergedRenderer::Rebuild() {
    std::vector<Source> sources;
    for (Member& member : members) {
        if (!member.merged || !member.renderer || !member.renderer->mesh) continue;
        const MeshPtr& own = member.renderer->mesh;
        member.mesh = own.get();
        member.meshChange = own->LastChange();
        sources.push_back({own, member.meshChange, member.inLead});
    }
    // One alone draws as well by itself.
    if (sources.size() < 2) {
        for (Member& member : members) {
            if (MeshRenderer* renderer = member.renderer.Get()) renderer->mergedForLayers = 0;
        }
        mesh.reset();
        mergedCount = 0;
        return;
    }
    MergedMeshes& known = PerRun<MergedMeshes>();
    mesh = known.Find(sources);
    if (!mesh) {
        mesh = Build(sources);
        known.entries.push_back({std::move(sources), mesh});
    }
    mergedCount = 0;
    for (Member& member : members) {
        if (MeshRenderer* renderer = member.renderer.Get()) {
            renderer->mergedForLayers = member.merged ? layers : 0;
        }
        mergedCount += member.merged;
    }
}

void MergedRenderer::ReleaseAll() {
    for (Member& member : members) {
        if (MeshRenderer* renderer = member.renderer.Get()) renderer->mergedForLayers = 0;
        member.merged = false;
        member.mesh = nullptr;
    }
    mesh.reset();
    mergedCount = 0;
    layers = 0;
}

void MergedRenderer::OnDisable() {
    ReleaseAll();
    Renderer::OnDisable();
}

}  // namespace engine
