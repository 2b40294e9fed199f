#pragma once

#include <memory>
#include <vector>

#include "engine/core/color.h"
#include "engine/render/render_fwd.h"
#include "engine/scene/component.h"

namespace engine {

/// The spots of glare that a light leaves in a lens.
struct Flare {
    struct Element {
        float position = 0.0f;  ///< 0 is on the light, 1 the middle of the view, 2 opposite
        Vec2 size{0.1f};        ///< share of the view's height at brightness 1
        Color color = Colors::White;
    };

    /// A halo with a level streak.
    static const std::shared_ptr<const Flare>& Lamp();
    /// A wide halo with faint ghosts across the view.
    static const std::shared_ptr<const Flare>& Sun();

    std::vector<Element> elements;
};

/// Shows a flare over the main camera's picture while nothing hides its object.
class LensFlare final : public Component {
public:
    std::shared_ptr<const Flare> flare = Flare::Lamp();
    Color color = Colors::White;
    float brightness = 1.0f;  ///< scales size and strength; nothing shows at 0 or below
    float fadeSpeed = 3.0f;   ///< per second, as it is hidden or revealed

private:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
