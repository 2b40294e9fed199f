#pragma once

#include <span>
#include <stop_token>

#include "engine/core/math.h"

class dtNavMesh;

namespace engine {

struct BakeSettings;

/// Sets `mesh` up and fills it, a square at a time, from three corners for each triangle.
void BakeTiles(std::span<const Vec3> corners, const BakeSettings& settings, std::stop_token cancel,
               dtNavMesh& mesh);

}  // namespace engine
