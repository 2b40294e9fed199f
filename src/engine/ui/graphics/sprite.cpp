/*
 * Builds sprites from textures or drawings, and keeps a table of named sprites for text, by set
 * and then by name.
 */
#include "engine/ui/graphics/sprite.h"

#include <map>
#include <string>

#include "engine/render/texture.h"
#include "engine/scene/per_run.h"

namespace engine::ui {
namespace {

struct TextSprites {
    using ByName = std::map<std::string, SpritePtr, std::less<>>;
    // The transparent comparison lets a string_view be looked up without building a string.
    std::map<std::string, ByName, std::less<>> sets;
};

}  // namespace

SpritePtr Sprite::FromTexture(TexturePtr texture, Insets border) {
    return std::make_shared<Sprite>(Sprite{.texture = std::move(texture), .border = border});
}

SpritePtr Sprite::FromDrawing(Drawing drawing, int detail) {
    return std::make_shared<Sprite>(
        Sprite{.drawing = std::move(drawing), .detail = Clamp(detail, 16, 512)});
}

// A drawing takes precedence over a texture. Half of each side of a 256 by 128 texture gives 128
// by 64; with neither, the size is 1 by 1.
Vec2 Sprite::Size() const {
    if (drawing) return drawing->GridSize();
    return texture ? Vec2(texture->Width(), texture->Height()) * uv.Size() : Vec2(1.0f);
}

// Registering a name again replaces its sprite.
void RegisterTextSprite(std::string_view set, std::string_view name, SpritePtr sprite) {
    PerRun<TextSprites>().sets[std::string(set)][std::string(name)] = std::move(sprite);
}

// Gives null for an unknown set or name, and adds no entry.
SpritePtr FindTextSprite(std::string_view set, std::string_view name) {
    const auto& sets = PerRun<TextSprites>().sets;
    const auto sprites = sets.find(set);
    if (sprites == sets.end()) return nullptr;
    const auto sprite = sprites->second.find(name);
    return sprite == sprites->second.end() ? nullptr : sprite->second;
}

}  // namespace engine::ui
