/*
 * Replaces a sprite's mesh with a regular grid of paletteX by paletteY cells, cut into triangles
 * in one of three ways. Each frame a hash of the picture and the settings is compared with that of
 * the last build, and only a difference leads to a new mesh. The mesh goes into a copy of the
 * sprite, which the image beside this component takes over if it was showing the old one.
 */
#include "appearance/picker/color_picker_sprite_inspector.h"

#include <bit>

#include "engine/scene/object.h"
#include "engine/ui/graphics/image.h"

namespace Tarmavion {

using namespace engine;

namespace {

/// The same for a sprite and its rebuilt copy: the picture it shows.
std::uint32_t SpriteHash(const ui::Sprite& sprite) {
    // The texture's address stands for the picture, so the hash holds only within one run.
    const auto address = reinterpret_cast<std::uintptr_t>(sprite.texture.get());
    std::uint32_t hash = static_cast<std::uint32_t>(address ^ (address >> 32));
    for (const float value : {sprite.uv.x, sprite.uv.y, sprite.uv.width, sprite.uv.height}) {
        hash = hash * 31u + std::bit_cast<std::uint32_t>(value);
    }
    // Always odd, so this factor cannot by itself turn the product in SettingsHash into 0, which
    // there means nothing to build.
    return hash | 1u;
}

}  // namespace

std::int32_t ColorPickerSpriteInspector::SettingsHash() const {
    // A grid without columns or rows would make BuildGeometry divide by zero; 0 tells OnFrame to
    // leave the sprite alone.
    if (!paletteSprite || paletteX <= 0 || paletteY <= 0) return 0;
    const std::uint32_t hash = SpriteHash(*paletteSprite) *
                               (static_cast<std::uint32_t>(paletteX) ^ 136u) *
                               (static_cast<std::uint32_t>(paletteY) ^ 1342u) *
                               ((static_cast<std::uint32_t>(paletteMeshType) + 1u) ^ 99999u);
    return static_cast<std::int32_t>(hash);
}

// Corner vertices come first, row by row from the bottom, then any centres in the same order. For
// x = 2 and y = 1 the corners are 0 to 5 and the centres 6 and 7.
ui::Sprite::Geometry ColorPickerSpriteInspector::BuildGeometry(int x, int y, DriveMeshType type) {
    ui::Sprite::Geometry grid;
    for (int j = 0; j <= y; ++j) {
        for (int i = 0; i <= x; ++i) {
            grid.vertices.emplace_back(static_cast<float>(i) / x, static_cast<float>(j) / y);
        }
    }
    const bool centred = type == DriveMeshType::CenterPoint;
    if (centred) {
        for (int j = 0; j < y; ++j) {
            for (int i = 0; i < x; ++i) grid.vertices.emplace_back((i + 0.5f) / x, (j + 0.5f) / y);
        }
    }
    const auto add = [&](int a, int b, int c) {
        grid.triangles.insert(grid.triangles.end(),
                              {static_cast<std::uint16_t>(a), static_cast<std::uint16_t>(b),
                               static_cast<std::uint16_t>(c)});
    };
    for (int j = 0; j < y; ++j) {
        for (int i = 0; i < x; ++i) {
            // A row holds x + 1 corners, so the one above bl is x + 1 further on. With x = 2, the
            // cell i = 1, j = 0 has bl 1, br 2, tl 4 and tr 5.
            const int bl = i + j * (x + 1), br = bl + 1, tl = bl + x + 1, tr = bl + x + 2;
            if (centred) {
                // Centres start after all (x + 1) * (y + 1) corners: in the same 2 by 1 grid, the
                // cell i = 1 has centre 6 + 1 = 7.
                const int ce = (x + 1) * (y + 1) + i + j * x;
                // Four triangles meet at the centre. They wind the same way round as those of the
                // two-triangle cuts below.
                add(bl, ce, br);
                add(br, ce, tr);
                add(tr, ce, tl);
                add(tl, ce, bl);
            } else if (type == DriveMeshType::forward) {
                // Cuts the cell along the diagonal from bottom left to top right; the last branch
                // cuts it from top left to bottom right.
                add(br, bl, tr);
                add(tl, tr, bl);
            } else {
                add(bl, tl, br);
                add(tr, br, tl);
            }
        }
    }
    return grid;
}

void ColorPickerSpriteInspector::OnFrame() {
    const std::int32_t hash = SettingsHash();
    if (hash == 0 || hash == paletteBufferedHash) return;
    // Built on a copy, so anything else that holds the old sprite keeps its geometry.
    auto rebuilt = std::make_shared<ui::Sprite>(*paletteSprite);
    rebuilt->geometry = BuildGeometry(paletteX, paletteY, paletteMeshType);
    ui::Image* image = Owner().Get<ui::Image>();
    // Compared before paletteSprite is replaced below; an image that shows some other sprite keeps
    // it.
    if (image && image->sprite == paletteSprite) image->sprite = rebuilt;
    paletteSprite = std::move(rebuilt);
    if (image) {
        image->useSpriteMesh = false;
        image->useSpriteMesh = true;
        image->MarkDirty();
    }
    // The copy has the same texture and uv, so its hash equals this one and the next frame does
    // not build again.
    paletteBufferedHash = hash;
}

}  // namespace Tarmavion
