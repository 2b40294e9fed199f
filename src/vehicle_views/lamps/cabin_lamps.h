#pragma once

#include <vector>

#include "engine/core/gradient.h"
#include "engine/render/renderer.h"
#include "vehicle_views/car_component.h"

namespace Tarmavion {

/// One material of a renderer that a component makes glow, without touching other users of it.
struct GlowingSlot {
    engine::Ref<engine::Renderer> renderer;
    int materialIndex = 0;

    /// Switches the material's emission on. False, and the slot is dropped, if there is none.
    bool Prepare();
    void SetColor(engine::PropertyId property, const engine::Color& color) const;
};

/// Fades the cabin's decorative light in with the engine, cycles its colour, and fades it out.
class VehicleAmbientLightingEffect final : public CarComponent {
public:
    std::vector<GlowingSlot> ambilightGroup;
    float fadeInDuration = 2.0f;  ///< seconds, and as long to fade out
    float colorChangeSpeed = 1.0f;
    engine::Gradient colorGradient;
    float emissionIntensity = 1.0f;

private:
    void OnStart() override;
    void OnFrame() override;

    void Show(const engine::Color& color) const;

    float brightness = 0.0f;  ///< 0..1
    float timer = 0.0f;       ///< the colour cycle goes there and back in 2
};

/// Shows one set of objects in a forward gear, another in reverse, and neither in neutral.
class VehicleDirectionIndicator final : public CarComponent {
public:
    std::vector<engine::Ref<engine::Object>> forwardIndicators, reverseIndicators;

private:
    void OnStart() override;
    void OnFrame() override;

    void Show(int direction) const;
};

}  // namespace Tarmavion
