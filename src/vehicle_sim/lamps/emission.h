#pragma once

#include <optional>

#include "engine/core/color.h"
#include "engine/render/render_fwd.h"
#include "engine/scene/ref.h"

namespace Tarmavion {

/// One material slot of a renderer that glows with a lamp.
class Traxvel_Emission {
public:
    engine::Ref<engine::Renderer> lightRenderer;
    int materialIndex = 0;
    bool noTexture = false;  ///< glows in the light's colour instead of the emission map's
    bool applyAlpha = false;
    float multiplier = 1.0f;  ///< 0.1..10

    /// Touches the renderer only when the glow changes, and its shared material only once.
    void ProcessEmission(const engine::Light& light);

private:
    enum class State { Unchecked, Ready, Disabled };

    State Init() const;
    engine::Color GlowOf(const engine::Light& light) const;

    State state = State::Unchecked;
    std::optional<engine::Color> lastAppliedTint;
};

}  // namespace Tarmavion
