#pragma once

#include <functional>

#include "engine/core/color.h"
#include "engine/render/render_fwd.h"
#include "engine/scene/component.h"

namespace engine {

/// The sky, haze and ambient light of a scene. The defaults are a clear day.
struct EnvironmentSettings {
    Color zenith{0.25f, 0.48f, 0.86f, 1.0f};
    Color horizon{0.78f, 0.86f, 0.94f, 1.0f};  ///< also the colour of the haze
    float cloudCover = 0.42f;                  ///< 0..1

    Color ambientSky{0.65f, 0.70f, 0.79f, 1.0f};     ///< light on what faces up
    Color ambientGround{0.56f, 0.53f, 0.50f, 1.0f};  ///< light on what faces down

    /// Haze thickens from the camera until it hides everything at this distance, in metres, or at
    /// the camera's far plane if that is nearer. 0 is no haze.
    float fogDistance = 1000.0f;
    /// Caps the quality level's shadow distance, in metres: a small scene gets sharper shadows.
    float maxShadowDistance = 1000.0f;
    /// What glossy surfaces mirror, from `MakeReflectionMap`. Null is the sky over a skyline.
    TexturePtr reflection;
};

/// Gives its settings to the scene. The one enabled last holds.
class Environment final : public Component, public EnvironmentSettings {
public:
    static const EnvironmentSettings& Current();

private:
    void OnEnable() override;
    void OnDisable() override;
};

/// Bakes surroundings from the linear light (up to 8) that arrives from each direction.
TexturePtr MakeReflectionMap(const std::function<Vec3(Vec3 direction)>& lightFrom);
/// A dark room with strip lights in the ceiling, as in a showroom.
const TexturePtr& StudioReflectionMap();

}  // namespace engine
