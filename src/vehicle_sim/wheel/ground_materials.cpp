/*
 * Loads the table of grounds from a sheet, and finds the entry for a contact from its physics
 * material and position. An entry is known by its index in `frictions`. A plain ground is matched
 * by its own material; a terrain's material leads first to the painted layer under the position,
 * then through `splatmapIndexes` to an entry.
 */
#include "vehicle_sim/wheel/ground_materials.h"

#include <fmt/format.h>

#include <optional>

#include "engine/core/sheet.h"
#include "engine/physics/terrain_collider.h"
#include "vehicle_sim/core/scene_manager.h"

using namespace engine;

namespace Tarmavion {
/// How a ground grips and sounds, by the keys of the city's ground sheet.
constexpr auto Fields(std::type_identity<Traxvel_GroundMaterials::GroundMaterialFrictions>) {
    using engine::Member;
    using R = Traxvel_GroundMaterials::GroundMaterialFrictions;
    // The material is not listed, because `ReadMaterial` builds it from other keys of the same
    // item.
    return std::tuple{
        Member("forwardStiffness", &R::forwardStiffness),
        Member("sidewaysStiffness", &R::sidewaysStiffness),
        Member("slip", &R::slip),
        Member("damp", &R::damp),
        Member("volume", &R::volume),
        Member("deflate", &R::deflate),
    };
}

namespace {

/// The last layer that is painted at all under `position`; none beside the terrain.
std::optional<int> TopLayerAt(const TerrainCollider& terrain, Vec3 position) {
    const TerrainData& data = terrain.Data();
    const Vec3 share = (position - terrain.Owner().Position()) / data.size;
    // Turns the share of the terrain's size into a cell of the paint map: x picks the column and z
    // the row. On a terrain 500 wide with a map of 512 cells, a point 125 in gives 0.25 * 512 =
    // column 128.
    const int column = FloorToInt(share.x * data.alphamapWidth);
    const int row = FloorToInt(share.z * data.alphamapHeight);
    // The highest painted layer wins, not the strongest: weights of 0.9, 0.1 and 0 give layer 1.
    for (int layer = data.layerCount - 1; layer >= 0; --layer) {
        if (data.Weight(row, column, layer) > 0.0f) return layer;
    }
    return std::nullopt;
}

std::optional<int> TopLayerAt(const PhysicMaterial* material, Vec3 position) {
    for (const Ref<TerrainCollider>& terrain : Traxvel_SceneManager::Instance().terrains) {
        // Terrains may share a material, so the search goes on to the next one when this one has
        // no paint at the position.
        if (!terrain || terrain->Material().get() != material) continue;
        if (const std::optional<int> layer = TopLayerAt(*terrain, position)) return layer;
    }
    return std::nullopt;
}

PhysicMaterialPtr ReadMaterial(const Sheet& sheet) {
    PhysicMaterial material{.name = sheet.Require<std::string>("name")};
    sheet.Read("bodyFriction", material.dynamicFriction);
    // One key sets both frictions, so a body grips the same at rest as when sliding.
    material.staticFriction = material.dynamicFriction;
    return std::make_shared<PhysicMaterial>(std::move(material));
}

Traxvel_GroundMaterials::GroundMaterialFrictions ReadGround(const Sheet& sheet) {
    Traxvel_GroundMaterials::GroundMaterialFrictions ground{ReadMaterial(sheet)};
    sheet.ReadFields(ground);
    return ground;
}

}  // namespace

PhysicMaterialPtr Traxvel_GroundMaterials::MaterialNamed(std::string_view name) const {
    // Plain grounds are searched first, so one of them wins over a terrain of the same name.
    for (const GroundMaterialFrictions& ground : frictions) {
        if (ground.groundMaterial && ground.groundMaterial->name == name)
            return ground.groundMaterial;
    }
    for (const TerrainFrictions& terrain : terrainFrictions) {
        if (terrain.groundMaterial->name == name) return terrain.groundMaterial;
    }
    // An unknown name is an error, unlike an unknown material in `IndexFor`, which falls back to
    // an entry.
    throw AssetError(fmt::format("There is no ground named \"{}\".", name));
}

int Traxvel_GroundMaterials::IndexFor(const PhysicMaterial* material, Vec3 position) const {
    for (int i = 0; i < std::ssize(frictions); ++i) {
        // Materials are compared by identity, not by name, so a collider must carry the very
        // object held here, such as the one `MaterialNamed` returns.
        if (frictions[i].groundMaterial.get() == material) return i;
    }
    for (const TerrainFrictions& terrain : terrainFrictions) {
        if (terrain.groundMaterial.get() != material) continue;
        const std::optional<int> layer = TopLayerAt(material, position);
        // A layer with no index does not end the search; a later entry with the same material may
        // still have one.
        if (!layer || *layer >= std::ssize(terrain.splatmapIndexes)) continue;
        const int index = terrain.splatmapIndexes[*layer];
        // With `splatmapIndexes` of 2, 0 and 5, layer 2 gives index 5, which counts only if the
        // table has at least six grounds.
        if (index >= 0 && index < std::ssize(frictions)) return index;
    }
    // An unknown material, or a terrain with no usable layer, counts as the first ground.
    return 0;
}

void ReadSheet(const Sheet& sheet, Traxvel_GroundMaterials& grounds) {
    grounds.frictions.clear();
    for (const Sheet& item : sheet["frictions"].Items())
        grounds.frictions.push_back(ReadGround(item));
    // An empty table is refused because `IndexFor` falls back to entry 0.
    if (grounds.frictions.empty()) sheet["frictions"].Fail("must list a ground");

    for (const Sheet& item : sheet["terrainFrictions"].Items()) {
        // The indexes are taken as written; `IndexFor` checks their range when it uses them.
        grounds.terrainFrictions.push_back(
            {ReadMaterial(item), item.Require<std::vector<int>>("splatmapIndexes")});
    }
}

}  // namespace Tarmavion
