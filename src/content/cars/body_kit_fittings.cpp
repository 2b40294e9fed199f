#include "content/cars/body_kit_fittings.h"

#include <algorithm>
#include <array>
#include <map>
#include <optional>

#include "appearance/body_kit/tuning_anchor.h"
#include "appearance/paint/car_paint_manager.h"
#include "appearance/siren/vehicle_sgu.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_builder.h"
#include "engine/scene/per_run.h"
#include "tuning/body_kit/car_tuning_persistence.h"
#include "vehicle_sim/car/car_controller.h"

namespace Tarmavion::Content {

using namespace engine;

namespace {

constexpr float KitDrawDistance = 120.0f;

const MaterialPtr& Carbon() {
    static const MaterialPtr carbon = Material::Lit(Color::Hex(0x1C1D20), 0.55f, 0.2f);
    return carbon;
}

const MaterialPtr& Alloy() {
    static const MaterialPtr alloy = Material::Lit(Color::Hex(0x9EA3A8), 0.6f, 0.8f);
    return alloy;
}

Object& AddVariant(Object& parent, const char* name, Vec3 at, MeshPtr mesh, MaterialPtr look) {
    Object& variant = parent.AddChild(name, at);
    MeshRenderer& renderer = AddMesh(variant, std::move(mesh), std::move(look));
    renderer.maxDrawDistance = KitDrawDistance;
    variant.SetActive(false);
    return variant;
}

/// The car's painted skin in the car's axes, so that a part can stand on it where it goes.
class PaintedSkin {
public:
    /// Without what is under `apart`, such as a spoiler that a part takes the place of.
    PaintedSkin(Object& root, const MaterialPtr& paint, const Object* apart) : root(root) {
        for (MeshRenderer* renderer : root.GetAllInChildren<MeshRenderer>(Inactive::Include)) {
            if (!renderer->mesh || (apart && renderer->Owner().IsWithin(*apart))) continue;
            Take(*renderer, paint);
        }
    }

    /// The top of the paint under (x, z), or `fallback` where no paint is.
    float HeightAt(float x, float z, float fallback) const {
        std::optional<float> top;
        for (const auto& [a, b, c] : triangles) {
            const Vec2 p{x, z}, ab{b.x - a.x, b.z - a.z}, ac{c.x - a.x, c.z - a.z};
            const Vec2 ap{p.x - a.x, p.y - a.z};
            const float area = ab.x * ac.y - ab.y * ac.x;
            if (std::abs(area) < 1e-9f) continue;
            const float v = (ap.x * ac.y - ap.y * ac.x) / area;
            const float w = (ab.x * ap.y - ab.y * ap.x) / area;
            if (v < 0.0f || w < 0.0f || v + w > 1.0f) continue;
            const float y = a.y + (b.y - a.y) * v + (c.y - a.y) * w;
            if (!top || y > *top) top = y;
        }
        return top.value_or(fallback);
    }

private:
    void Take(const MeshRenderer& renderer, const MaterialPtr& paint) {
        const Mesh& mesh = *renderer.mesh;
        const auto& vertices = mesh.Vertices();
        const auto& indices = mesh.Indices();
        const auto inCar = [&](uint32_t index) {
            return root.InverseTransformPoint(
                renderer.Owner().TransformPoint(vertices[index].position));
        };
        const auto takeRun = [&](uint32_t first, uint32_t count) {
            for (uint32_t i = first; i + 2 < first + count && i + 2 < indices.size(); i += 3) {
                triangles.push_back(
                    {inCar(indices[i]), inCar(indices[i + 1]), inCar(indices[i + 2])});
            }
        };
        if (mesh.SubMeshes().empty()) {
            if (!renderer.materials.empty() && renderer.materials.front() == paint) {
                takeRun(0, static_cast<uint32_t>(indices.size()));
            }
            return;
        }
        for (size_t slot = 0; slot < mesh.SubMeshes().size(); ++slot) {
            if (slot < renderer.materials.size() && renderer.materials[slot] == paint) {
                takeRun(mesh.SubMeshes()[slot].firstIndex, mesh.SubMeshes()[slot].indexCount);
            }
        }
    }

    const Object& root;
    std::vector<std::array<Vec3, 3>> triangles;
};

/// Where a part stands: its place in the car and, at each of a few points across it, how far the
/// paint lies below that place.
struct Footing {
    Vec3 at;
    float width = 0.0f;
    std::vector<float> drops;  ///< at `Across(i)`, positive downward

    static constexpr int Points = 9;
    float Across(int i) const { return width * (static_cast<float>(i) / (Points - 1) - 0.5f); }
    /// Linear between the points.
    float DropAt(float x) const {
        const float t = std::clamp((x / width + 0.5f) * (Points - 1), 0.0f, Points - 1.0f);
        const int i = std::min(static_cast<int>(t), Points - 2);
        return drops[i] + (drops[i + 1] - drops[i]) * (t - static_cast<float>(i));
    }

    static Footing On(const PaintedSkin& skin, Vec3 at, float width, float zOffset = 0.0f) {
        Footing footing{at, width, {}};
        for (int i = 0; i < Points; ++i) {
            const float surface = skin.HeightAt(at.x + footing.Across(i), at.z + zOffset, at.y);
            footing.drops.push_back(std::max(0.0f, at.y - surface));
        }
        return footing;
    }
};

/// A lip along the trunk's edge, in the body's colour, raised toward the back. It follows the lid
/// across, so that it lies on the paint from end to end.
MeshPtr Ducktail(const Footing& footing) {
    MeshBuilder lip;
    std::vector<std::vector<Vec3>> sections;
    constexpr int Steps = 24;
    for (int i = 0; i <= Steps; ++i) {
        const float x = footing.width * (static_cast<float>(i) / Steps - 0.5f);
        const float y = -footing.DropAt(x);
        // Thin at the ends, where the lip runs out into the lid.
        const float end = std::abs(x) / (footing.width * 0.5f);
        const float rise = 0.045f * (1.0f - 0.6f * end * end);
        sections.push_back({{x, y, 0.06f},
                            {x, y - 0.01f, -0.04f},
                            {x, y + 0.004f, -0.11f},
                            {x, y + rise, -0.12f},
                            {x, y + rise * 0.55f, 0.0f}});
    }
    lip.Loft(sections, {.closed = true, .capStart = true, .capEnd = true, .creaseAngle = 35.0f});
    return lip.Build();
}

/// A wing on two uprights, for the track. The uprights stand on the lid, each as tall as the paint
/// under it needs, on a foot that spreads over it.
MeshPtr Wing(const Footing& footing) {
    MeshBuilder wing;
    constexpr float Height = 0.2f;
    const float half = footing.width * 0.5f;
    wing.RoundedBox({0.0f, Height, -0.06f}, {footing.width, 0.025f, 0.24f}, 0.01f, 2);
    for (const float side : {-1.0f, 1.0f}) {
        const float x = side * half * 0.62f;
        const float ground = -footing.DropAt(x);
        wing.Beam({x, ground - 0.01f, -0.04f}, {x, Height, -0.04f}, {0.025f, 0.1f});
        wing.Box({x, ground + 0.006f, -0.04f}, {0.07f, 0.012f, 0.16f});
        wing.Box({side * half, Height + 0.03f, -0.06f}, {0.012f, 0.1f, 0.28f});
    }
    return wing.FlatNormals().Build();
}

MeshPtr RoofRails(float width, float length) {
    MeshBuilder rails;
    for (const float side : {-1.0f, 1.0f}) {
        rails.Beam({side * width * 0.5f, 0.04f, -length * 0.5f},
                   {side * width * 0.5f, 0.04f, length * 0.5f}, {0.03f, 0.025f});
        for (const float end : {-0.45f, 0.45f}) {
            rails.Box({side * width * 0.5f, 0.02f, end * length}, {0.035f, 0.04f, 0.06f});
        }
    }
    return rails.FlatNormals().Build();
}

MeshPtr RoofBox(float width, float length) {
    return MeshBuilder()
        .RoundedBox({0.0f, 0.14f, -0.1f}, {width, 0.24f, length}, 0.08f, 3)
        .Box({0.0f, 0.03f, -0.1f}, {width * 0.5f, 0.06f, 0.05f})
        .SmoothNormals()
        .Build();
}

/// A siren kit's roof unit: a dark base with its red and blue lenses, on feet down to the roof.
/// The kits come in three builds, by their place in the catalog: a full bar, a short bar and two
/// domes.
MeshPtr SirenUnit(int build, const Footing& footing) {
    MeshBuilder unit;
    const float length = build == 0 ? footing.width : footing.width * 0.62f;
    const auto feet = [&](float x) {
        const float ground = -footing.DropAt(x);
        unit.Box({x, (ground + 0.02f) * 0.5f, 0.0f}, {0.06f, 0.02f - ground, 0.16f});
    };
    if (build == 2) {
        for (const float side : {-1.0f, 1.0f}) {
            const float x = side * length * 0.35f;
            feet(x);
            unit.Slot(0).Cylinder({x, 0.02f, 0.0f}, {x, 0.05f, 0.0f}, 0.085f, 16);
            unit.Slot(side < 0 ? 1 : 2).Ellipsoid({x, 0.06f, 0.0f}, {0.075f, 0.085f, 0.075f}, 16);
        }
        return unit.SmoothNormals(40.0f).Build();
    }
    for (const float x : {-length * 0.4f, length * 0.4f}) feet(x);
    unit.Slot(0).RoundedBox({0.0f, 0.045f, 0.0f}, {length, 0.05f, 0.26f}, 0.02f, 2);
    unit.Slot(1).RoundedBox({-length * 0.26f, 0.1f, 0.0f}, {length * 0.46f, 0.07f, 0.22f}, 0.025f,
                            2);
    unit.Slot(2).RoundedBox({length * 0.26f, 0.1f, 0.0f}, {length * 0.46f, 0.07f, 0.22f}, 0.025f,
                            2);
    return unit.SmoothNormals(40.0f).Build();
}

/// The parts that are shaped to a kind of car's paint: the same for every car of the kind, so
/// they are made once and shared.
struct KitShapes {
    MeshPtr ducktail, wing;
    Vec3 sirenAt;  ///< on the roof, in the car's axes
    std::array<MeshPtr, 3> sirens;
};

KitShapes ShapeKit(Object& root, const CarModel& model, const MaterialPtr& paint) {
    const PaintedSkin skin(root, paint, model.spoiler.Get());
    KitShapes shapes;
    const float width = model.bounds.extents.x * 1.55f;
    shapes.ducktail = Ducktail(Footing::On(skin, model.trunkTop, width));
    shapes.wing = Wing(Footing::On(skin, model.trunkTop, width, -0.04f));

    const Vec3 at = model.roofTop + Vec3(0.0f, 0.0f, 0.36f);
    Footing footing = Footing::On(skin, at, model.bounds.extents.x * 1.0f);
    const float rise = *std::ranges::min_element(footing.drops);
    shapes.sirenAt = {at.x, at.y - rise, at.z};
    for (float& drop : footing.drops) drop -= rise;
    for (int build = 0; build < std::ssize(shapes.sirens); ++build) {
        shapes.sirens[build] = SirenUnit(build, footing);
    }
    return shapes;
}

/// By the sheet's paint, which every car of a kind shares and which the map holds on to.
const KitShapes& ShapesFor(Object& root, const CarModel& model, const MaterialPtr& paint) {
    struct Shapes {
        std::map<MaterialPtr, KitShapes> byKind;
    };
    auto& byKind = PerRun<Shapes>().byKind;
    auto found = byKind.find(model.paint);
    if (found == byKind.end()) {
        found = byKind.emplace(model.paint, ShapeKit(root, model, paint)).first;
    }
    return found->second;
}

void AddSpoilerSlot(Object& root, const CarModel& model, const MaterialPtr& paint,
                    const KitShapes& shapes) {
    // Where the garage camera looks when the slot is chosen.
    Object& slot = root.AddChild("Spoiler Tuning", model.trunkTop);
    auto& anchor = slot.Add<TuningAnchor>();
    anchor.partName = "Spoiler";
    anchor.partType = TuningPartType::Spoiler;
    anchor.hasDefaultPart = true;
    // The stock part: the car's own spoiler, or nothing on a car that has none.
    Object& stock = model.spoiler ? *model.spoiler : slot.AddChild("Stock Spoiler");
    anchor.variants.emplace_back(stock);
    // On the trunk lid, so that they open with it.
    Object& mount = model.doors.empty() || model.doors.back().opening != CarModel::Opening::Trunk
                        ? root
                        : *model.doors.back().panel;
    const Vec3 at = mount.InverseTransformPoint(root.TransformPoint(model.trunkTop));
    anchor.variants.emplace_back(AddVariant(mount, "Ducktail", at, shapes.ducktail, paint));
    anchor.variants.emplace_back(AddVariant(mount, "Wing", at, shapes.wing, Carbon()));
}

void AddRoofSlot(Object& root, const CarModel& model) {
    Object& slot = root.AddChild("Roof Tuning", model.roofTop);
    auto& anchor = slot.Add<TuningAnchor>();
    anchor.partName = "Roof";
    anchor.partType = TuningPartType::Roof;
    anchor.hasDefaultPart = false;
    const float width = model.bounds.extents.x * 1.35f;
    const Vec3 at = model.roofTop + Vec3(0.0f, 0.0f, -0.25f);
    anchor.variants.emplace_back(
        AddVariant(root, "Roof Rails", at, RoofRails(width, 1.3f), Alloy()));
    anchor.variants.emplace_back(
        AddVariant(root, "Roof Box", at, RoofBox(width * 0.8f, 1.25f), Carbon()));
}

/// The siren kit's slot stands where its units are, ahead of a roof rack, so that the garage
/// camera turns to them; every kit on sale has its unit there.
void AddSirenUnits(const KitShapes& shapes, CarTuningAnchors& anchors) {
    const VehicleSgu* kit = VehicleSgu::Ensure(&anchors);
    TuningAnchor* slot = kit ? kit->Anchor() : nullptr;
    if (!slot) return;
    slot->Owner().SetLocalPosition(shapes.sirenAt);
    static const MaterialPtr plastic = Material::Lit(Color::Hex(0x1B1C20), 0.4f);
    static const MaterialPtr red = Material::Lit(Color::Hex(0xC81E1E), 0.85f);
    static const MaterialPtr blue = Material::Lit(Color::Hex(0x1E46C8), 0.85f);
    int kits = 0;
    for (const Ref<Object>& unit : slot->variants) {
        if (!unit) continue;
        const MeshPtr& mesh = shapes.sirens[kits++ % shapes.sirens.size()];
        AddMesh(*unit, mesh, {plastic, red, blue}).maxDrawDistance = KitDrawDistance;
    }
}

}  // namespace

void FitBodyKit(const CarModel& model) {
    Object& root = model.car->Owner();
    // The parts that take the car's paint are made in the paint that the paint manager keeps,
    // so that they change with the body.
    const CarPaintManager* paintManager = root.Get<CarPaintManager>();
    const MaterialPtr& paint =
        paintManager && paintManager->carMaterial ? paintManager->carMaterial : model.paint;
    const KitShapes& shapes = ShapesFor(root, model, paint);
    AddSpoilerSlot(root, model, paint, shapes);
    AddRoofSlot(root, model);
    auto& anchors = root.Add<CarTuningAnchors>();
    root.Add<CarTuningPersistence>();
    AddSirenUnits(shapes, anchors);
}

}  // namespace Tarmavion::Content
