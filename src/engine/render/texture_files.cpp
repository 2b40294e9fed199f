/*
 * Reads PNG and JPEG data into textures and writes textures back out, through SDL_image. Decode
 * checks the header before it lets the library allocate pixels, then converts the surface to RGBA
 * and copies it row by row. Saving goes the other way, through ToSurface. Both directions turn the
 * picture over with RowFromBottom, because textures start at the bottom row and surfaces at the
 * top.
 */
#include <SDL_image.h>

#include <fstream>

#include "engine/render/texture.h"

namespace engine {
namespace {

constexpr uint32_t MaxDecodedSize = 4096;

using Bytes = std::span<const uint8_t>;
using Surface = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;
using Stream = std::unique_ptr<SDL_RWops, decltype(&SDL_RWclose)>;

uint32_t BigEndian(Bytes data) {
    uint32_t value = 0;
    // The first byte weighs most: 0x01, 0x02 gives 258.
    for (const uint8_t byte : data) value = value << 8 | byte;
    return value;
}

// The sizes are read from the header first, since a few bytes can claim gigabytes of pixels.

bool IsSmallPng(Bytes data) {
    // The size test comes first because it keeps the reads after it inside the data. A PNG holds
    // its width at byte 16 and its height at byte 20.
    return data.size() > 24 && BigEndian(data.first(4)) == 0x89504E47 &&
           BigEndian(data.subspan(12, 4)) == 0x49484452 &&
           BigEndian(data.subspan(16, 4)) <= MaxDecodedSize &&
           BigEndian(data.subspan(20, 4)) <= MaxDecodedSize;
}

/// Also asks for the end marker, because the decoder fills what a cut file lacks with grey.
bool IsSmallWholeJpeg(Bytes data) {
    if (data.size() < 4 || BigEndian(data.first(2)) != 0xFFD8) return false;
    // Walks from segment to segment until it meets the frame header. Nine bytes must remain, as
    // the furthest read below is of the bytes at 7 and 8.
    for (size_t at = 2; at + 9 <= data.size() && data[at] == 0xFF;) {
        const uint8_t marker = data[at + 1];
        if (marker >= 0xC0 && marker <= 0xC2) {
            constexpr uint8_t End[] = {0xFF, 0xD9};
            return BigEndian(data.subspan(at + 5, 2)) <= MaxDecodedSize &&
                   BigEndian(data.subspan(at + 7, 2)) <= MaxDecodedSize &&
                   !std::ranges::search(data.subspan(at), End).empty();
        }
        const bool isTableOrNote =
            marker == 0xC4 || marker == 0xDB || marker == 0xDD || marker >= 0xE0;
        if (!isTableOrNote) return false;
        // A repeated 0xFF is padding and takes one step. Otherwise the length counts its own two
        // bytes but not the marker: a segment at 2 with length 16 leads to 20. Each turn moves
        // forward, so the loop ends.
        at += marker == 0xFF ? 1 : 2 + BigEndian(data.subspan(at + 2, 2));
    }
    return false;
}

Surface NewSurface(int width, int height) {
    return {SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32),
            SDL_FreeSurface};
}

/// Surfaces keep their top row first.
uint8_t* RowFromBottom(SDL_Surface& surface, int y) {
    // Goes by the pitch, as surface rows may be padded. In a surface 4 high, row 0 here is its row
    // 3.
    return static_cast<uint8_t*>(surface.pixels) + size_t(surface.h - 1 - y) * surface.pitch;
}

/// Null for a texture whose pixels are only on the device.
Surface ToSurface(const Texture& texture) {
    Surface surface = NewSurface(texture.Width(), texture.Height());
    if (texture.Bytes().empty()) surface.reset();
    for (int y = 0; surface && y < texture.Height(); ++y) {
        auto* row = reinterpret_cast<Color32*>(RowFromBottom(*surface, y));
        // GetPixel also widens single-byte textures to four channels.
        for (int x = 0; x < texture.Width(); ++x) row[x] = texture.GetPixel(x, y);
    }
    return surface;
}

}  // namespace

TexturePtr Texture::Decode(std::span<const uint8_t> data) {
    const bool isPng = IsSmallPng(data);
    if ((!isPng && !IsSmallWholeJpeg(data)) || data.size() > size_t{SDL_MAX_SINT32}) return nullptr;

    // The stream reads `data` in place, and the loaders leave it open, so its owner closes it.
    const Stream stream(SDL_RWFromConstMem(data.data(), static_cast<int>(data.size())),
                        SDL_RWclose);
    const Surface loaded(isPng ? IMG_LoadPNG_RW(stream.get()) : IMG_LoadJPG_RW(stream.get()),
                         SDL_FreeSurface);
    if (!loaded) return nullptr;
    const Surface rgba(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0),
                       SDL_FreeSurface);
    if (!rgba || rgba->w < 1 || rgba->h < 1) return nullptr;

    const auto texture = std::make_shared<Texture>(rgba->w, rgba->h);
    texture->wrap = TextureWrap::Clamp;
    for (int y = 0; y < rgba->h; ++y) {
        // Row by row, because the order is reversed and SetRegion takes no padding.
        texture->SetRegion(0, y, rgba->w, 1, {RowFromBottom(*rgba, y), size_t(rgba->w) * 4});
    }
    return texture;
}

TexturePtr Texture::Load(const std::filesystem::path& path) {
    std::error_code error;
    const auto size = std::filesystem::file_size(path, error);
    if (error) return nullptr;
    std::vector<uint8_t> data(size);
    // If the file cannot be opened, the buffer stays zero and Decode turns it down for lack of a
    // signature.
    std::ifstream(path, std::ios::binary).read(reinterpret_cast<char*>(data.data()), size);
    return Decode(data);
}

std::vector<uint8_t> Texture::EncodePng() const {
    const Surface surface = ToSurface(*this);
    if (!surface) return {};

    // Room for pixels that do not compress at all.
    std::vector<uint8_t> png(size_t(width + 1) * height * 5 + 1024);
    const Stream stream(SDL_RWFromMem(png.data(), static_cast<int>(png.size())), SDL_RWclose);
    // The 0 leaves the stream open, for its owner to close.
    if (IMG_SavePNG_RW(surface.get(), stream.get(), 0) != 0) return {};
    // Shrinking does not move the buffer, to which the stream still points.
    png.resize(SDL_RWtell(stream.get()));
    return png;
}

bool Texture::SavePng(const std::filesystem::path& path) const {
    const std::vector<uint8_t> png = EncodePng();
    if (png.empty()) return false;
    std::ofstream file(path, std::ios::binary);
    file.write(reinterpret_cast<const char*>(png.data()), png.size());
    // Closing flushes the file, so that good() also reports a failure in the last write.
    file.close();
    return file.good();
}

bool Texture::SaveJpeg(const std::filesystem::path& path) const {
    constexpr int quality = 85;
    const Surface surface = ToSurface(*this);
    return surface && IMG_SaveJPG(surface.get(), path.c_str(), quality) == 0;
}

}  // namespace engine
