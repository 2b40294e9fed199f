#pragma once

#include <list>
#include <optional>

#include "engine/render/gl/objects.h"
#include "engine/render/render_texture.h"

namespace engine::gl {

/// The pictures that a camera passes through on its way to its target. They are kept by size, and
/// freed once no camera has used them for a while.
class ScratchTargets {
public:
    /// `index` tells apart textures of one size that are needed at the same time.
    RenderTexture& TextureOf(int width, int height, int index = 0);
    Destination Multisampled(int width, int height, int samples);
    void BeginFrame();

private:
    struct Key {
        int width, height, samples, index;
        bool operator==(const Key&) const = default;
    };
    struct SampleBuffers {
        Framebuffer framebuffer;
        Renderbuffer color;
        Renderbuffer depth;
    };
    struct Entry {
        Key key;
        int idleFrames = 0;
        std::optional<RenderTexture> texture;
        std::optional<SampleBuffers> buffers;
    };

    Entry& EntryFor(const Key& key);

    std::list<Entry> entries;
};

}  // namespace engine::gl
