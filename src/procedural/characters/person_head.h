#pragma once

#include "engine/render/mesh_builder.h"
#include "procedural/characters/person.h"

namespace Tarmavion::Content {

/// Skull, face and hair, where they are on a person standing at rest.
engine::MeshBuilder HeadMesh(const Outfit& outfit);

}  // namespace Tarmavion::Content
