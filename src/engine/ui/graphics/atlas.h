#pragma once

#include <cstdint>
#include <map>
#include <span>
#include <utility>

#include "engine/ui/graphics/shape_mesh.h"
#include "engine/ui/ui_fwd.h"

namespace engine {
class Object;
}

namespace engine {
class Object;
}

namespace engine::ui {

/// Where the distance field of a glyph or a drawing lies in the atlas.
struct AtlasCell {
    /// How its edge is drawn, in the mesh's units.
    struct Pen {
        Color color;
        float grow = 0.0f;
        float softness = 0.0f;
    };

    /// Adds its quad, with the source's origin at `origin` and `scale` units to one of its own.
    void AddTo(ShapeMesh& mesh, Vec2 origin, float scale, const Pen& pen) const;

    Rect area;            ///< what the field covers, in ems or grid units; empty for a space
    float spread = 0.0f;  ///< how far the field reaches past the edge, in the same units
    Rect uv;
};

/// The one texture that holds every glyph and drawing in use, so that they share a draw call.
/// It is a cache: when it is full it starts afresh, and meshes that read it are built again.
class Atlas {
public:
    static constexpr int Side = 2048;
    static constexpr int SpreadTexels = 8;  ///< how far a field reaches to each side of an edge

    static Atlas& Shared();

    AtlasCell Glyph(const Font& font, std::uint32_t glyph);
    AtlasCell Picture(const SpritePtr& drawnSprite);
    /// Paints the next `rows` rows of a drawn sprite's field, and stores it once all are painted,
    /// so that a large one can be spread over frames. False once it is in the atlas.
    bool PaintPicture(const SpritePtr& drawnSprite, int rows);

    const TexturePtr& GetTexture();
    /// Changes each time it starts afresh.
    std::uint32_t Generation() const { return generation; }

private:
    /// A drawing's field as far as it is painted.
    struct Painting {
        AtlasCell cell;
        float density = 0.0f;
        int width = 0;
        int height = 0;
        std::vector<std::uint8_t> field;
    };

    static Painting StartPainting(const Sprite& drawnSprite);
    static void PaintRows(const Sprite& drawnSprite, Painting& painting, int rows);
    Rect Store(int width, int height, std::span<const std::uint8_t> field);

    TexturePtr texture;
    std::map<std::pair<const Font*, std::uint32_t>, AtlasCell> glyphs;
    std::map<SpritePtr, AtlasCell> pictures;
    std::map<SpritePtr, Painting> paintings;
    int shelfX = 0;
    int shelfY = 0;
    int shelfHeight = 0;
    std::uint32_t generation = 1;
};

/// Has the `WarmUp` paint, a little a frame, the drawn pictures that the images of `tree` show,
/// asleep or awake, so that the first frame that shows them need not paint them all at once. Those
/// of images that the tree keeps switched off wait until no warm-up runs, and are then painted a
/// step in each frame, so that they do not hold up the frame that first shows the tree.
void WarmUpPictures(const Object& tree);

}  // namespace engine::ui
