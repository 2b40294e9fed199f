#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/render/render_fwd.h"
#include "engine/ui/graphics/drawing.h"
#include "engine/ui/placement.h"
#include "engine/ui/ui_fwd.h"

namespace engine::ui {

/// A picture for an image or for a line of text: a piece of a texture, or a vector drawing.
struct Sprite {
    /// `border`, in pixels, is the rim that a sliced image does not stretch.
    static SpritePtr FromTexture(TexturePtr texture, Insets border = {});
    /// `detail` is the samples along the longer side: raise it for a large, fine drawing.
    /// Make each once and keep it, since each takes room in the atlas.
    static SpritePtr FromDrawing(Drawing drawing, int detail = 80);

    /// In pixels of the texture, or units of the drawing's grid.
    Vec2 Size() const;

    /// Triangles over the picture, for an image that asks for them; positions are 0..1 across it.
    struct Geometry {
        std::vector<Vec2> vertices;
        std::vector<std::uint16_t> triangles;
    };

    TexturePtr texture;
    Rect uv{0.0f, 0.0f, 1.0f, 1.0f};
    std::optional<Geometry> geometry;
    Insets border;
    std::optional<Drawing> drawing;
    int detail = 0;
};

/// Lets rich text show a drawn sprite as <sprite="set" name="name" tint=1>, for this run.
void RegisterTextSprite(std::string_view set, std::string_view name, SpritePtr sprite);
SpritePtr FindTextSprite(std::string_view set, std::string_view name);

}  // namespace engine::ui
