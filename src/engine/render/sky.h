#pragma once

#include "engine/render/environment.h"

namespace engine {

/// The tiling cloud layer: red is its density, and green the light on it.
const TexturePtr& CloudTexture();

/// Keeps a reflection map of the open sky, baked again when the sky's colours change.
class SkyReflection {
public:
    /// The environment's own map if it has one.
    const Texture& For(const EnvironmentSettings& environment);

private:
    EnvironmentSettings baked;
    TexturePtr map;
};

}  // namespace engine
