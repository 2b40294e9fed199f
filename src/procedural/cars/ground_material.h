#pragma once

#include <string_view>

#include "engine/physics/physic_material.h"

namespace Tarmavion::Content {

/// For a scene's colliders: "Asphalt", "Grass", "Sand", "Gravel", "Spikes", or "Terrain" for a
/// terrain whose painted layers are grass, sand, gravel and asphalt. With none a collider is
/// asphalt.
engine::PhysicMaterialPtr GroundMaterial(std::string_view name);

}  // namespace Tarmavion::Content
