#pragma once

#include <cstdint>

#include "engine/scene/component.h"
#include "engine/ui/graphics/sprite.h"

namespace Tarmavion {

/// Lays a picker picture's sprite out as a grid of triangles, so that a gradient drawn across it
/// by its corners bends smoothly instead of along one diagonal.
class ColorPickerSpriteInspector final : public engine::Component {
public:
    enum class DriveMeshType { CenterPoint, forward, backward };

    int paletteX = 0, paletteY = 0;  ///< cells across and up
    DriveMeshType paletteMeshType = DriveMeshType::CenterPoint;
    engine::ui::SpritePtr paletteSprite;
    std::int32_t paletteBufferedHash = 0;

    /// 0 when there is nothing to build.
    std::int32_t SettingsHash() const;
    static engine::ui::Sprite::Geometry BuildGeometry(int x, int y, DriveMeshType type);

private:
    void OnFrame() override;
};

}  // namespace Tarmavion
