/*
 * Copies textures to the GL device, binds them with the wanted sampling and turns render textures
 * into drawing destinations. Both BindTexture and DestinationOf go through Upload, which sends the
 * changed pixels and marks the smaller levels as out of date. These levels are rebuilt only when a
 * texture that wants them is next bound. FinishDrawingTo sets the same mark after drawing, since
 * the picture then changes without any pixels being sent.
 */
#include "engine/render/gl/device.h"

#include <GLES2/gl2ext.h>

#include <optional>

#include "engine/render/quality.h"
#include "engine/render/render_texture.h"

namespace engine::gl {
namespace {

// The settings last given to a texture, kept so that BindTexture calls GL only when they change.
struct Sampling {
    TextureFilter filter;
    TextureWrap wrap;
    bool mipmaps;
    int anisotropy;

    bool operator==(const Sampling&) const = default;
};

void Apply(const Sampling& sampling, bool hasAnisotropy) {
    const bool point = sampling.filter == TextureFilter::Point;
    const GLint enlarged = point ? GL_NEAREST : GL_LINEAR;
    const GLint wrap = sampling.wrap == TextureWrap::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, enlarged);
    // Has to be set even without mipmaps: GL's default filter reads smaller levels, and a texture
    // that lacks them would count as incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER,
                    sampling.mipmaps ? GL_LINEAR_MIPMAP_LINEAR : enlarged);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    if (hasAnisotropy) {
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_ANISOTROPY_EXT, sampling.anisotropy);
    }
}

/// Sends the bound texture its pixels, or only the changed rows. Answers whether there were any.
bool SendPixels(const Texture& texture, bool whole) {
    const bool single = texture.Format() == TextureFormat::Single;
    const GLenum format = single ? GL_RED : GL_RGBA;
    // Null makes glTexImage2D reserve storage without filling it, as for a texture that is only
    // drawn to.
    const uint8_t* pixels = texture.Bytes().empty() ? nullptr : texture.Bytes().data();
    const auto [begin, end] = texture.TakeChangedRows();
    if (whole) {
        glTexImage2D(GL_TEXTURE_2D, 0, single ? GL_R8 : GL_RGBA8, texture.Width(), texture.Height(),
                     0, format, GL_UNSIGNED_BYTE, pixels);
    } else if (pixels && begin < end) {
        const size_t rowSize = texture.Bytes().size() / texture.Height();
        // The end row is not included. Rows 4 to 7 of an RGBA texture 64 wide are 3 rows of 256
        // bytes, starting at byte 1024.
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, begin, texture.Width(), end - begin, format,
                        GL_UNSIGNED_BYTE, pixels + begin * rowSize);
    }
    return whole || begin < end;
}

/// Sends the bound texture its smaller levels, each texel the mean of the two by two beneath it,
/// worked out on the processor. A software renderer would draw them with shaders of its own that
/// it compiles in each run, since its shader cache does not keep them.
void SendMipmaps(const Texture& texture) {
    const bool single = texture.Format() == TextureFormat::Single;
    const int channels = single ? 1 : 4;
    std::vector<uint8_t> level(texture.Bytes().begin(), texture.Bytes().end());
    std::vector<uint8_t> next;
    int width = texture.Width(), height = texture.Height();
    // Runs until both sides are 1, because GL needs the whole chain: 8 by 2 gives 4 by 1, 2 by 1
    // and 1 by 1.
    for (int mip = 1; width > 1 || height > 1; ++mip) {
        const int smallerWidth = std::max(width / 2, 1), smallerHeight = std::max(height / 2, 1);
        next.resize(size_t(smallerWidth) * smallerHeight * channels);
        const auto at = [&](int x, int y, int channel) -> int {
            // The clamping matters once a side has shrunk to 1: there 2 * y + 1 is row 1, which
            // doesn't exist, so row 0 counts twice.
            return level[(size_t(std::min(y, height - 1)) * width + std::min(x, width - 1)) *
                             channels +
                         channel];
        };
        uint8_t* out = next.data();
        for (int y = 0; y < smallerHeight; ++y) {
            for (int x = 0; x < smallerWidth; ++x) {
                for (int channel = 0; channel < channels; ++channel) {
                    const int sum = at(2 * x, 2 * y, channel) + at(2 * x + 1, 2 * y, channel) +
                                    at(2 * x, 2 * y + 1, channel) +
                                    at(2 * x + 1, 2 * y + 1, channel);
                    *out++ = static_cast<uint8_t>((sum + 2) / 4);
                }
            }
        }
        glTexImage2D(GL_TEXTURE_2D, mip, single ? GL_R8 : GL_RGBA8, smallerWidth, smallerHeight, 0,
                     single ? GL_RED : GL_RGBA, GL_UNSIGNED_BYTE, next.data());
        // The level just made is the source of the next one, and the old storage is used again.
        std::swap(level, next);
        width = smallerWidth;
        height = smallerHeight;
    }
}

}  // namespace

struct Device::TextureCopy : AssetCopy {
    // Made by DestinationOf when a texture is first drawn to, so ordinary textures carry no
    // framebuffer or depth.
    struct Target {
        Framebuffer framebuffer;
        Renderbuffer depth;
    };

    TextureObject object;
    std::optional<Sampling> sampling;
    std::optional<Target> target;
    bool mipmapsStale = true;
};

/// Leaves the texture bound to the active unit.
Device::TextureCopy& Device::Upload(const Texture& texture) {
    TextureCopy& copy = CopyIn<TextureCopy>(texture.Gpu());
    glBindTexture(GL_TEXTURE_2D, copy.object);
    // CopyIn has run by now, so a new copy is stale and gets its full storage. The mark is only
    // ever added to here, since an earlier change may still wait for its mipmaps.
    copy.mipmapsStale |= SendPixels(texture, std::exchange(texture.Gpu().stale, false));
    return copy;
}

void Device::BindTexture(int unit, const Texture& texture) {
    glActiveTexture(GL_TEXTURE0 + unit);
    TextureCopy& copy = Upload(texture);
    // Without mipmaps the mark is left standing, so switching them on later still builds them.
    if (texture.mipmaps && std::exchange(copy.mipmapsStale, false)) {
        // A texture without bytes on the processor has its picture only on the device, so GL has
        // to shrink it there.
        texture.Bytes().empty() ? glGenerateMipmap(GL_TEXTURE_2D) : SendMipmaps(texture);
    }

    // A quality of 8 on a device that manages 4 gives 4.
    const int anisotropy = std::min(Quality::Current().anisotropy, maxAnisotropy);
    const Sampling wanted{texture.filter, texture.wrap, texture.mipmaps,
                          texture.mipmaps ? anisotropy : 1};
    // An empty optional differs from any value, so the first bind always applies the settings.
    if (std::exchange(copy.sampling, wanted) != wanted) Apply(wanted, maxAnisotropy > 1);
}

Destination Device::DestinationOf(const RenderTexture& texture) {
    // Uses a unit set aside for uploads, so the textures bound for drawing stay in place.
    glActiveTexture(GL_TEXTURE0 + UploadUnit);
    TextureCopy& copy = Upload(texture);
    const bool isNew = !copy.target;
    if (isNew) copy.target.emplace();
    // Only a new target gets bound here, through Bind and Clear. After any other call the previous
    // framebuffer is still bound, so the result has to be bound before drawing.
    const Destination whole{copy.target->framebuffer, 0, 0, texture.Width(), texture.Height()};
    if (isNew) {
        glBindRenderbuffer(GL_RENDERBUFFER, copy.target->depth);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, whole.width, whole.height);
        whole.Bind();
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, copy.object, 0);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER,
                                  copy.target->depth);
        // Fresh storage holds undefined contents, so the first picture starts from black and a
        // cleared depth.
        Clear(whole, &Colors::Black, true);
    }
    return whole;
}

void Device::FinishDrawingTo(const RenderTexture& texture) {
    texture.MarkDrawn();
    CopyIn<TextureCopy>(texture.Gpu()).mipmapsStale = true;
}

}  // namespace engine::gl
