/*
 * Hands the name on to the vehicle simulation's shared ground materials, and keeps none itself.
 */
#include "procedural/cars/ground_material.h"

#include "vehicle_sim/wheel/ground_materials.h"

using namespace engine;

namespace Tarmavion::Content {

PhysicMaterialPtr GroundMaterial(std::string_view name) {
    return Traxvel_GroundMaterials::Instance().MaterialNamed(name);
}

}  // namespace Tarmavion::Content
