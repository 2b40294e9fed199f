/*
 * Renders the icon camera into a texture, makes pixels near the key colour transparent and saves
 * the result as a PNG in the data folder.
 */
#include "vehicle_views/props/car_icon_maker.h"

#include "engine/core/log.h"
#include "engine/render/render_texture.h"
#include "engine/scene/world.h"

namespace Tarmavion {

using namespace engine;

void CarIconMaker::MakeIcon() {
    if (!iconCamera || !renderTexture) return LogError("Camera or RenderTexture is not assigned.");
    RenderTexturePtr usualTarget = std::exchange(iconCamera->target, renderTexture);
    iconCamera->Render();
    // The camera gets its own target back before anything can fail, so a failed save leaves it
    // unchanged.
    iconCamera->target = std::move(usualTarget);
    const TexturePtr picture = renderTexture->ReadBack();
    if (picture) CutOutBackdrop(*picture);

    const auto file = World::Current().DataFolder() / "CarIcons" / (fileName + ".png");
    // With an error code a failed folder is reported below instead of thrown.
    std::error_code failure;
    std::filesystem::create_directories(file.parent_path(), failure);
    if (picture && !failure && picture->SavePng(file)) {
        LogInfo("Icon saved to: {}", file.string());
    } else {
        LogError("Could not save the icon {}", file.string());
    }
}

void CarIconMaker::CutOutBackdrop(Texture& picture) const {
    for (int y = 0; y < picture.Height(); ++y) {
        for (int x = 0; x < picture.Width(); ++x) {
            const Color pixel = picture.GetPixel(x, y);
            const Vec4 off = glm::abs(pixel.ToVec4() - keyColor.ToVec4());
            // The differences of the three channels are summed: 0.1, 0.05 and 0.05 make 0.2, which
            // is cut out at a tolerance of 0.3. The colour stays and just the alpha changes.
            if (off.r + off.g + off.b < tolerance) picture.SetPixel(x, y, pixel.WithAlpha(0.0f));
        }
    }
}

}  // namespace Tarmavion
