#pragma once

#include "engine/animation/skinned_mesh_renderer.h"
#include "procedural/characters/person.h"

namespace Tarmavion::Content {

/// A whole dressed person as one vertex-coloured mesh on the person's skeleton.
engine::Skin BuildPersonSkin(const Outfit& outfit);

}  // namespace Tarmavion::Content
