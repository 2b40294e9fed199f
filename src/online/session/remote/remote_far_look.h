#pragma once

#include "engine/render/render_fwd.h"

namespace engine {
class Object;
}

namespace QRX::Multiplayer {

/// Beyond this camera distance (in metres, scaled by the quality's draw distances like every
/// other) another player's car is drawn as one coarse mesh in one draw, its wheels included,
/// and nothing else of it but the name over it; past twice the distance, by a coarser one.
constexpr float RemoteFarLookDistance = 40.0f;

/// Gives a remote car its far look, once, and keeps every other part of it to the near side of
/// `RemoteFarLookDistance`. Runs again after each dressing: the far look takes the colours the
/// car now wears, and the parts the dressing added are kept near too.
void FitRemoteFarLook(engine::Object& car);

/// The car's far look, or null before `FitRemoteFarLook`.
engine::MeshRenderer* RemoteFarLook(const engine::Object& car);

/// A copy of `mesh` with far fewer triangles: in each material slot, the corners that fall in
/// one cell of `cellSize` metres and belong to faces that look the same way become one.
engine::MeshPtr ClusteredMesh(const engine::Mesh& mesh, float cellSize);

}  // namespace QRX::Multiplayer
