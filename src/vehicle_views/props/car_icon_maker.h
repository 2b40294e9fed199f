#pragma once

#include <string>

#include "engine/render/camera.h"

namespace Tarmavion {

/// A developer's tool: photographs a car before a plain backdrop, and cuts the backdrop out.
class CarIconMaker final : public engine::Component {
public:
    engine::Ref<engine::Camera> iconCamera;
    engine::RenderTexturePtr renderTexture;
    engine::Color keyColor = engine::Colors::Green;
    float tolerance = 0.3f;  ///< of the three channels' differences together
    std::string fileName = "Car_Icon";

    /// Writes a PNG into "CarIcons" in the data folder.
    void MakeIcon();

private:
    void CutOutBackdrop(engine::Texture& picture) const;
};

}  // namespace Tarmavion
