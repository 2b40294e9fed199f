#include "online/session/remote/remote_far_look.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <memory>
#include <unordered_map>

#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/object.h"
#include "online/session/remote/camera_facing_billboard.h"
#include "vehicle_sim/wheel/wheel.h"

namespace QRX::Multiplayer {
namespace {

using namespace engine;

/// One of the far looks: how coarse it is, and from where to where it shows (metres).
struct Level {
    std::string_view name;
    float bodyCell, wheelCell;
    float from, to;
};
/// Past twice the far distance a car is so small that cells twice as big still look the same.
constexpr std::array<Level, 2> Levels{{
    {"QRX Far Look", 0.25f, 0.12f, RemoteFarLookDistance, 2 * RemoteFarLookDistance},
    {"QRX Far Look Distant", 0.5f, 0.25f, 2 * RemoteFarLookDistance, Infinity},
}};
/// The far look is all in the trim material, which reads the vertex alpha as smoothness: a part
/// that had a material of its own shows that material's colour with this gloss.
constexpr float FoldedGloss = 0.45f, PaintGloss = 0.75f;
/// The slots of the coarse body: paint, trim and glass.
constexpr size_t PaintSlot = 0, TrimSlot = 1;
/// How much farther from the car's origin than where they stood when the look was fitted its
/// parts may come: an open door, a wheel at full travel, the driver leaning out (metres).
constexpr float PartSway = 1.5f;

/// Triangles on their way into one material slot.
struct Soup {
    std::vector<Vertex> vertices;
    std::vector<uint32_t> indices;
};

/// Six ways a face can look: the axis its normal leans on most, and to which side.
uint64_t Facing(const Vec3& normal) {
    const Vec3 size = glm::abs(normal);
    const int axis = size.x >= size.y && size.x >= size.z ? 0 : size.y >= size.z ? 1 : 2;
    return static_cast<uint64_t>(axis * 2 + (normal[axis] < 0.0f ? 1 : 0));
}

uint64_t CellKey(const Vec3& position, float cellSize, uint64_t facing) {
    const glm::ivec3 cell = glm::floor(position / cellSize);
    const auto bits = [](int value) { return static_cast<uint64_t>(static_cast<uint16_t>(value)); };
    return bits(cell.x) << 40 | bits(cell.y) << 24 | bits(cell.z) << 8 | facing;
}

struct Cluster {
    Vec3 position{0.0f}, normal{0.0f};
    Vertex first;
    int count = 0;
};

/// Appends one slot of `mesh`, placed by `placement`, with fewer triangles. `paint`, when given,
/// replaces each corner's colour by its colour times the paint's.
void AppendClustered(Soup& out, const Mesh& mesh, SubMesh part, const Mat4& placement,
                     float cellSize, const Color* paint, float gloss = FoldedGloss) {
    const std::vector<Vertex>& vertices = mesh.Vertices();
    const std::vector<uint32_t>& indices = mesh.Indices();
    const glm::mat3 turn = glm::mat3(placement);
    const uint32_t end = std::min<uint32_t>(part.firstIndex + part.indexCount,
                                            static_cast<uint32_t>(indices.size()));

    std::vector<Cluster> clusters;
    std::unordered_map<uint64_t, uint32_t> clusterOf;
    // A corner that faces of several ways share joins the cluster of the first face that uses it.
    std::unordered_map<uint32_t, uint32_t> cornerOf;
    std::vector<uint32_t> corners;
    for (uint32_t i = part.firstIndex; i + 2 < end; i += 3) {
        std::array<Vec3, 3> at;
        for (uint32_t k = 0; k < 3; ++k) {
            at[k] = Vec3(placement * Vec4(vertices[indices[i + k]].position, 1.0f));
        }
        const uint64_t facing = Facing(glm::cross(at[1] - at[0], at[2] - at[0]));
        for (uint32_t k = 0; k < 3; ++k) {
            const uint32_t source = indices[i + k];
            auto [known, fresh] = cornerOf.try_emplace(source, 0);
            if (fresh) {
                const auto [found, added] = clusterOf.try_emplace(
                    CellKey(at[k], cellSize, facing), static_cast<uint32_t>(clusters.size()));
                if (added) clusters.push_back({.first = vertices[source]});
                Cluster& cluster = clusters[found->second];
                cluster.position += at[k];
                cluster.normal += turn * vertices[source].normal;
                ++cluster.count;
                known->second = found->second;
            }
            corners.push_back(known->second);
        }
    }

    const auto base = static_cast<uint32_t>(out.vertices.size());
    for (const Cluster& cluster : clusters) {
        Vertex vertex = cluster.first;
        vertex.position = cluster.position / static_cast<float>(cluster.count);
        const float length = Length(cluster.normal);
        vertex.normal = length > 0.0f ? cluster.normal / length : Axis::Up;
        if (paint) {
            Color color = vertex.color.ToColor() * *paint;
            color.a = gloss;
            vertex.color = color;
        }
        out.vertices.push_back(vertex);
    }
    for (size_t i = 0; i + 2 < corners.size(); i += 3) {
        const uint32_t a = corners[i], b = corners[i + 1], c = corners[i + 2];
        if (a == b || b == c || a == c) continue;
        out.indices.insert(out.indices.end(), {base + a, base + b, base + c});
    }
}

MeshPtr Join(std::span<const Soup> slots) {
    std::vector<Vertex> vertices;
    std::vector<uint32_t> indices;
    std::vector<SubMesh> parts;
    for (const Soup& slot : slots) {
        const auto base = static_cast<uint32_t>(vertices.size());
        parts.push_back(
            {static_cast<uint32_t>(indices.size()), static_cast<uint32_t>(slot.indices.size())});
        vertices.insert(vertices.end(), slot.vertices.begin(), slot.vertices.end());
        for (const uint32_t index : slot.indices) indices.push_back(base + index);
    }
    return std::make_shared<Mesh>(std::move(vertices), std::move(indices), std::move(parts));
}

Color ColorOf(const MaterialPtr& material) {
    static const PropertyId color("_Color");
    return material && material->HasProperty(color) ? material->GetColor(color) : Colors::White;
}

std::vector<SubMesh> PartsOf(const Mesh& mesh) {
    if (!mesh.SubMeshes().empty()) return mesh.SubMeshes();
    return {{0, static_cast<uint32_t>(mesh.Indices().size())}};
}

MeshRenderer* DistantBody(const Object& car) {
    const Object* distant = car.Find("Distant Body");
    MeshRenderer* renderer = distant ? distant->Get<MeshRenderer>() : nullptr;
    return renderer && renderer->mesh && renderer->materials.size() >= 2 ? renderer : nullptr;
}

/// What a wheel shows from afar: its far model when it has one, else all of it.
std::vector<MeshRenderer*> WheelFromAfar(const Object& wheel) {
    std::vector<MeshRenderer*> all = wheel.GetAllInChildren<MeshRenderer>(Inactive::Include);
    std::erase_if(all, [](const MeshRenderer* part) { return !part->mesh; });
    if (std::ranges::any_of(all,
                            [](const MeshRenderer* part) { return part->minDrawDistance > 0; }))
        std::erase_if(all, [](const MeshRenderer* part) { return part->minDrawDistance <= 0; });
    return all;
}

/// The body, its glass and its wheels in the trim material alone, each part in the colour of
/// the material it has now: one draw for the whole car.
MeshPtr BuildFarMesh(const Object& car, const MeshRenderer& body, const Level& level) {
    Soup trim;
    const Mat4 toCar = car.WorldToLocal();
    const Mat4 bodyPlacement = toCar * body.Owner().LocalToWorld();
    const std::vector<SubMesh> bodyParts = PartsOf(*body.mesh);
    for (size_t slot = 0; slot < bodyParts.size() && slot < body.materials.size(); ++slot) {
        const Color color = ColorOf(body.materials[slot]);
        AppendClustered(trim, *body.mesh, bodyParts[slot], bodyPlacement, level.bodyCell,
                        slot == TrimSlot ? nullptr : &color,
                        slot == PaintSlot ? PaintGloss : FoldedGloss);
    }
    for (const Tarmavion::Traxvel_WheelCollider* wheel :
         car.GetAllInChildren<Tarmavion::Traxvel_WheelCollider>(Inactive::Include)) {
        const Object* model = wheel->wheelModel.Get();
        for (const MeshRenderer* part :
             model ? WheelFromAfar(*model) : std::vector<MeshRenderer*>{}) {
            const Mat4 placement = toCar * part->Owner().LocalToWorld();
            const std::vector<SubMesh> wheelParts = PartsOf(*part->mesh);
            for (size_t slot = 0; slot < wheelParts.size() && slot < part->materials.size();
                 ++slot) {
                const Color color = ColorOf(part->materials[slot]);
                AppendClustered(trim, *part->mesh, wheelParts[slot], placement, level.wheelCell,
                                &color);
            }
        }
    }
    return Join({&trim, 1});
}

/// The look of one level, made the first time.
MeshRenderer& FarLookOf(Object& car, const Level& level) {
    if (Object* made = car.Find(level.name)) {
        if (MeshRenderer* look = made->Get<MeshRenderer>()) return *look;
    }
    MeshRenderer& look = AddMesh(car.AddChild(std::string(level.name)), nullptr, MaterialPtr());
    look.shadowCasting = ShadowCasting::Off;
    look.minDrawDistance = level.from;
    look.maxDrawDistance = level.to;
    return look;
}

}  // namespace

MeshPtr ClusteredMesh(const Mesh& mesh, float cellSize) {
    std::vector<Soup> slots;
    for (const SubMesh& part : PartsOf(mesh)) {
        AppendClustered(slots.emplace_back(), mesh, part, Mat4(1.0f), cellSize, nullptr);
    }
    return Join(slots);
}

MeshRenderer* RemoteFarLook(const Object& car) {
    const Object* look = car.Find(Levels.front().name);
    return look ? look->Get<MeshRenderer>() : nullptr;
}

void FitRemoteFarLook(Object& car) {
    const MeshRenderer* body = DistantBody(car);
    if (!body) return;
    std::array<const Renderer*, Levels.size()> looks{};
    for (size_t i = 0; i < Levels.size(); ++i) {
        MeshRenderer& look = FarLookOf(car, Levels[i]);
        // Again after each dressing, which may have changed the paint and the wheels.
        look.mesh = BuildFarMesh(car, *body, Levels[i]);
        look.SetMaterial(body->materials[TrimSlot]);
        looks[i] = &look;
    }

    // The parts kept near share one reach from the car, so that a far car's parts are neither
    // placed nor bounded each frame. Smoke and trails stay behind in the world: they go alone.
    std::vector<Renderer*> near;
    auto group = std::make_shared<Renderer::NearGroup>(Renderer::NearGroup{car, 0.0f});
    for (Renderer* part : car.GetAllInChildren<Renderer>(Inactive::Include)) {
        if (std::ranges::find(looks, part) != looks.end() ||
            part->Owner().GetInParents<QrxCameraFacingBillboard>()) {
            continue;
        }
        part->maxDrawDistance = std::min(part->maxDrawDistance, RemoteFarLookDistance);
        if (part->Kind() != RendererKind::Mesh) continue;
        const Bounds bounds = part->WorldBounds();
        group->reach = std::max(group->reach,
                                Length(glm::abs(bounds.center - car.Position()) + bounds.extents));
        near.push_back(part);
    }
    group->reach += PartSway;
    for (Renderer* part : near) part->nearGroup = group;
}

}  // namespace QRX::Multiplayer
