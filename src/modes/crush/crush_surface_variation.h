#pragma once

namespace engine {
class Object;
}

namespace Tarmavion {

/// Gives each copy of a structure its own grain and wear, from where it stands, through the
/// "_Seed" input of its materials.
namespace CrushSurfaceVariation {

void Apply(engine::Object& root);

}  // namespace CrushSurfaceVariation

}  // namespace Tarmavion
