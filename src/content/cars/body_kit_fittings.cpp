#include "content/cars/body_kit_fittings.h"

#include "appearance/body_kit/tuning_anchor.h"
#include "engine/render/material.h"
#include "engine/render/mesh_builder.h"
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

/// A lip along the trunk's edge, in the body's colour, raised toward the back.
MeshPtr Ducktail(float width) {
    return MeshBuilder()
        .Push({0.0f, 0.022f, -0.04f}, Euler(-14.0f, 0.0f, 0.0f))
        .RoundedBox(Vec3(0.0f), {width, 0.035f, 0.16f}, 0.015f, 2)
        .Pop()
        .SmoothNormals()
        .Build();
}

/// A wing on two uprights, for the track.
MeshPtr Wing(float width) {
    MeshBuilder wing;
    const float half = width * 0.5f;
    wing.RoundedBox({0.0f, 0.2f, -0.06f}, {width, 0.025f, 0.24f}, 0.01f, 2);
    for (const float side : {-1.0f, 1.0f}) {
        wing.Box({side * half * 0.62f, 0.1f, -0.04f}, {0.025f, 0.2f, 0.1f});
        wing.Box({side * half, 0.23f, -0.06f}, {0.012f, 0.1f, 0.28f});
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

void AddSpoilerSlot(Object& root, const CarModel& model) {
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
    const float width = model.bounds.extents.x * 1.55f;
    anchor.variants.emplace_back(AddVariant(mount, "Ducktail", at, Ducktail(width), model.paint));
    anchor.variants.emplace_back(AddVariant(mount, "Wing", at, Wing(width), Carbon()));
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

}  // namespace

void FitBodyKit(const CarModel& model) {
    Object& root = model.car->Owner();
    AddSpoilerSlot(root, model);
    AddRoofSlot(root, model);
    root.Add<CarTuningAnchors>();
    root.Add<CarTuningPersistence>();
}

}  // namespace Tarmavion::Content
