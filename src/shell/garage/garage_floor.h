#pragma once

#include "engine/core/signal.h"
#include "engine/render/render_fwd.h"
#include "engine/scene/object.h"

namespace engine {
class Camera;
}

namespace Tarmavion {

/// At the higher quality levels, draws the scene mirrored in its object's renderer, and hands the
/// picture to every shader that asks for it.
class GaragePlanarReflection final : public engine::Component {
public:
    static constexpr const char* KeywordName = "GARAGE_PLANAR_REFLECTION";
    static constexpr const char* ReflectionTextureId = "_GarageReflectionTex";

    float resolutionScale = 0.5f;  ///< of the viewing camera's
    /// Pixels. We always draw as a phone does, with no mipmaps: the low resolution is the blur.
    int mobileMaxTextureSize = 512;
    engine::LayerMask reflectionMask = ~engine::Layers::Mask(engine::Layers::Ui);
    float clipPlaneOffset = 0.012f;  ///< metres, so that the floor never mirrors itself
    int minQualityLevel = 3;

private:
    void OnEnable() override;
    void OnDisable() override;
    void DrawFor(const engine::Camera& viewer);
    void FitTexture(const engine::Camera& viewer);

    engine::Ref<engine::Camera> _reflectionCamera;
    engine::RenderTexturePtr _texture;
    engine::Subscription aboutToDraw;
};

/// Keeps a soft shadow and a darker core under the player's car, sized to its footprint.
class GarageContactShadow final : public engine::Component {
public:
    float floorHeight = -0.77f;                                       ///< metres, in the world
    float surfaceOffset = 0.006f;                                     ///< metres
    engine::Ref<engine::Object> softShadow, coreShadow;               ///< level quads of size 1
    engine::Vec2 softPadding{1.1f, 1.5f}, corePadding{-0.1f, -0.2f};  ///< width and length
    engine::Vec2 fallbackFootprint{1.9f, 4.6f};
    float refreshInterval = 2.0f;  ///< real seconds; a body kit can change the size

private:
    void OnEnable() override { footprint = fallbackFootprint; }
    void OnLateFrame() override;
    void Measure();

    engine::Ref<engine::Object> car;
    engine::Vec3 center;
    engine::Vec2 footprint;
    double nextMeasurement = 0.0;
};

}  // namespace Tarmavion
