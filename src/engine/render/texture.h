#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/change_stamp.h"
#include "engine/render/color32.h"
#include "engine/render/gpu_slot.h"
#include "engine/render/render_fwd.h"

namespace engine {

enum class TextureFormat {
    Rgba,    ///< four bytes a pixel, sRGB
    Single,  ///< one byte a pixel, which shaders read as red
};
enum class TextureFilter { Point, Bilinear };
enum class TextureWrap { Repeat, Clamp };

/// A picture written pixel by pixel, row 0 at the bottom. Changes show when it is next drawn.
class Texture {
public:
    static constexpr int MaxSize = 8192;

    /// Starts with every byte zero. Throws `std::invalid_argument` for a side outside 1..MaxSize.
    Texture(int width, int height, TextureFormat format = TextureFormat::Rgba);
    virtual ~Texture() = default;

    /// Asks `paint` for the colour at each pixel's centre, in 0..1. The result has mipmaps.
    static TexturePtr Generate(int width, int height, const std::function<Color(Vec2 uv)>& paint);
    /// Reads PNG or JPEG data. Gives null for anything damaged, or larger than 4096 a side.
    static TexturePtr Decode(std::span<const uint8_t> data);
    static TexturePtr Load(const std::filesystem::path& path);
    static const TexturePtr& White();

    std::string name;
    TextureFilter filter = TextureFilter::Bilinear;
    TextureWrap wrap = TextureWrap::Repeat;
    bool mipmaps = false;  ///< wanted by whatever is seen from afar

    int Width() const { return width; }
    int Height() const { return height; }
    TextureFormat Format() const { return format; }

    /// Writing outside the picture does nothing; reading there gives the nearest edge.
    void SetPixel(int x, int y, const Color& color);
    Color GetPixel(int x, int y) const;
    void Fill(const Color& color);
    /// Replaces the whole of an RGBA picture.
    void SetPixels(std::span<const Color32> colors);
    /// Replaces a rectangle with tightly packed rows in the texture's format, lowest row first.
    /// Only the rows that changed go to the device again.
    void SetRegion(int x, int y, int regionWidth, int regionHeight, std::span<const uint8_t> data);
    std::span<const uint8_t> Bytes() const { return bytes; }

    std::vector<uint8_t> EncodePng() const;
    bool SavePng(const std::filesystem::path& path) const;
    bool SaveJpeg(const std::filesystem::path& path) const;

    struct RowRange {
        int begin = 0;
        int end = 0;
    };
    /// For the device: the rows written since it last asked.
    RowRange TakeChangedRows() const;
    GpuSlot& Gpu() const { return gpu; }
    /// Moves whenever the pixels change, also when a camera draws into a render texture.
    std::uint64_t LastChange() const { return changes.Read(); }
    /// For the device, once it has drawn into the texture.
    void MarkDrawn() const { changes.Touch(); }

protected:
    struct WithoutPixels {};
    Texture(int width, int height, WithoutPixels);

private:
    size_t PixelSize() const { return format == TextureFormat::Rgba ? 4 : 1; }
    size_t Offset(int x, int y) const;
    void MarkChanged(int beginRow, int endRow);

    int width;
    int height;
    TextureFormat format = TextureFormat::Rgba;
    std::vector<uint8_t> bytes;
    mutable RowRange changedRows;
    mutable GpuSlot gpu;
    mutable ChangeStamp changes;
};

}  // namespace engine
