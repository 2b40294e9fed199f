/*
 * Holds a picture as tightly packed bytes, lowest row first, and remembers which rows have been
 * written. The writing methods end in MarkChanged, which widens one range of rows, and the device
 * collects that range through TakeChangedRows. A texture made with WithoutPixels has an empty byte
 * array, which the methods that index it check for.
 */
#include "engine/render/texture.h"

#include <cstring>
#include <stdexcept>

namespace engine {

Texture::Texture(int width, int height, WithoutPixels) : width(width), height(height) {
    if (width < 1 || height < 1 || width > MaxSize || height > MaxSize) {
        throw std::invalid_argument(fmt::format("A texture cannot be {}x{}.", width, height));
    }
}

Texture::Texture(int width, int height, TextureFormat textureFormat)
    : Texture(width, height, WithoutPixels{}) {
    format = textureFormat;
    // The offset of the row past the last is the size of the whole picture. It depends on the
    // format, which must therefore be set first.
    bytes.resize(Offset(0, height));
}

TexturePtr Texture::Generate(int width, int height, const std::function<Color(Vec2)>& paint) {
    const auto texture = std::make_shared<Texture>(width, height);
    texture->mipmaps = true;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            texture->SetPixel(x, y, paint({(x + 0.5f) / width, (y + 0.5f) / height}));
        }
    }
    return texture;
}

const TexturePtr& Texture::White() {
    static const TexturePtr white = Generate(1, 1, [](Vec2) { return Colors::White; });
    return white;
}

size_t Texture::Offset(int x, int y) const {
    return (static_cast<size_t>(y) * width + x) * PixelSize();
}

void Texture::MarkChanged(int beginRow, int endRow) {
    changes.Touch();
    // An empty range is replaced, not widened: writing row 5 first gives 5..6, where a union with
    // 0..0 would give 0..6. Later writes also take in the rows between, so rows 2 and 10 give
    // 2..11.
    if (changedRows.begin == changedRows.end) changedRows = {beginRow, endRow};
    changedRows = {std::min(changedRows.begin, beginRow), std::max(changedRows.end, endRow)};
}

Texture::RowRange Texture::TakeChangedRows() const {
    // Taking the range empties it, so a second caller would not learn of the same rows.
    return std::exchange(changedRows, {});
}

void Texture::SetPixel(int x, int y, const Color& color) {
    if (x < 0 || y < 0 || x >= width || y >= height || bytes.empty()) return;
    const Color32 packed = color;
    // For a single-byte texture this copies only the first byte, which GetPixel reads back as red.
    std::memcpy(&bytes[Offset(x, y)], &packed, PixelSize());
    MarkChanged(y, y + 1);
}

Color Texture::GetPixel(int x, int y) const {
    if (bytes.empty()) return Colors::Clear;
    const uint8_t* pixel = &bytes[Offset(Clamp(x, 0, width - 1), Clamp(y, 0, height - 1))];
    if (format == TextureFormat::Single) return Color::Bytes(pixel[0], 0, 0);
    return Color::Bytes(pixel[0], pixel[1], pixel[2], pixel[3]);
}

void Texture::Fill(const Color& color) {
    const Color32 packed = color;
    for (size_t i = 0; i < bytes.size(); i += PixelSize()) {
        std::memcpy(&bytes[i], &packed, PixelSize());
    }
    MarkChanged(0, height);
}

void Texture::SetPixels(std::span<const Color32> colors) {
    SetRegion(0, 0, width, height,
              {reinterpret_cast<const uint8_t*>(colors.data()), colors.size_bytes()});
}

void Texture::SetRegion(int x, int y, int regionWidth, int regionHeight,
                        std::span<const uint8_t> data) {
    if (regionWidth <= 0 || regionHeight <= 0) return;
    const size_t rowSize = regionWidth * PixelSize();
    // Subtracting from the size avoids the overflow that `x + regionWidth` could have. All checks
    // come before the first copy, so a call that throws leaves the picture as it was.
    if (x < 0 || y < 0 || regionWidth > width - x || regionHeight > height - y || bytes.empty() ||
        data.size() != rowSize * regionHeight) {
        throw std::out_of_range("The pixels do not fit the texture.");
    }
    for (int row = 0; row < regionHeight; ++row) {
        std::memcpy(&bytes[Offset(x, y + row)], &data[row * rowSize], rowSize);
    }
    MarkChanged(y, y + regionHeight);
}

}  // namespace engine
