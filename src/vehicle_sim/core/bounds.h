#pragma once

#include "engine/core/geometry.h"

namespace engine {
class MeshRenderer;
class Object;
}  // namespace engine

/// Measures what is drawn at and below an object, leaving out particles and trails.
namespace Tarmavion::Traxvel_GetBounds {

/// In world space; of no size, at the origin, when nothing is drawn.
engine::Bounds Combined(const engine::Object& object);
engine::Vec3 FetchBoundsCenter(const engine::Object& object);
/// The meshes drawn at and below an object, in its own axes, so the box turns with it; of no size,
/// at its origin, when none is drawn.
engine::Bounds MeshesInOwnAxes(const engine::Object& object);
/// The largest of the three half-sizes.
float ProcessMaxBoundsExtent(const engine::Object& object);
/// The renderer whose mesh has the longest diagonal, the first among equals; null without any.
engine::MeshRenderer* FetchBiggestMesh(const engine::Object& object);

}  // namespace Tarmavion::Traxvel_GetBounds
