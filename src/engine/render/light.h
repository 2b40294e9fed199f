#pragma once

#include <memory>

#include "engine/core/color.h"
#include "engine/render/render_fwd.h"
#include "engine/scene/component.h"

namespace engine {

struct Flare;

enum class LightKind { Directional, Point, Spot };
enum class LightRenderMode { Automatic = 0, PerPixel = 1, PerVertex = 2 };

/// A source of light that shines along its object's forward axis. The brightest directional light
/// is the sun: it alone casts shadows and stands in the sky.
class Light final : public Component {
public:
    LightKind kind = LightKind::Point;
    Color color = Colors::White;
    float intensity = 1.0f;   ///< 1 shows a surface that faces it in its own colour
    float range = 10.0f;      ///< metres
    float spotAngle = 30.0f;  ///< the whole cone, degrees
    /// The quality level limits how many are lit per pixel; the rest are lit per vertex.
    LightRenderMode renderMode = LightRenderMode::Automatic;
    bool castShadows = true;
    float shadowStrength = 1.0f;
    std::shared_ptr<const Flare> flare;

private:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
