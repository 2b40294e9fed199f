#pragma once

#include <string_view>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/physics/physic_material.h"
#include "engine/scene/template.h"
#include "vehicle_sim/core/settings_asset.h"

namespace engine {
class Sheet;
}

namespace Tarmavion {

/// How each kind of ground treats a tyre. A collider's physic material says which kind it is.
struct Traxvel_GroundMaterials : SettingsAsset<Traxvel_GroundMaterials> {
    static constexpr const char* ResourcePath = "Traxvel Assets/Traxvel_GroundMaterials";

    struct GroundMaterialFrictions {
        engine::PhysicMaterialPtr groundMaterial;
        float forwardStiffness = 1.0f;
        float sidewaysStiffness = 1.0f;
        float slip = 0.25f;   ///< above it a wheel counts as skidding
        float damp = 1.0f;    ///< rolling drag, N·m per rad/s
        float volume = 1.0f;  ///< of the skid sound
        engine::TemplatePtr groundParticles;
        engine::AudioClipPtr groundSound;
        engine::TemplatePtr skidmark;  ///< its root has a Traxvel_Skidmarks
        bool deflate = false;          ///< touching it flattens a tyre
    };

    struct TerrainFrictions {
        engine::PhysicMaterialPtr groundMaterial;
        std::vector<int> splatmapIndexes;  ///< the entry of `frictions` for each painted layer
    };

    /// Never empty: the first entry stands in for any ground that is not listed.
    std::vector<GroundMaterialFrictions> frictions{1};
    std::vector<TerrainFrictions> terrainFrictions;

    /// The material of a ground or a terrain, for a scene's colliders. Throws for an unknown name.
    engine::PhysicMaterialPtr MaterialNamed(std::string_view name) const;
    /// The entry for a wheel at `position` that stands on a collider of this material.
    int IndexFor(const engine::PhysicMaterial* material, engine::Vec3 position) const;
};

/// Reads all but the clips and templates.
void ReadSheet(const engine::Sheet& sheet, Traxvel_GroundMaterials& grounds);

}  // namespace Tarmavion
