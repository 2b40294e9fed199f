#pragma once

#include "content/characters/person.h"
#include "engine/render/mesh_builder.h"

namespace Tarmavion::Content {

/// Skull, face and hair, where they are on a person standing at rest.
engine::MeshBuilder HeadMesh(const Outfit& outfit);

}  // namespace Tarmavion::Content
