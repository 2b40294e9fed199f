#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/core/geometry.h"
#include "engine/core/signal.h"
#include "engine/render/change_stamp.h"
#include "engine/render/color32.h"
#include "engine/render/gpu_slot.h"
#include "engine/render/render_fwd.h"

namespace engine {

class PropertyBlock;

/// A corner of a 2D triangle. Shaders that include "include/overlay.glsl" read the fields as
/// aPosition, aUv, aColor, aData0, aData1 and aData2, and place it with `OverlayToClip(aPosition)`.
struct OverlayVertex {
    Vec2 position{0.0f};  ///< screen pixels from the bottom left
    Vec2 uv{0.0f};
    Color32 color;
    Vec4 data0{0.0f};  ///< the shader's own to define, like the next two
    Vec4 data1{0.0f};
    Vec4 data2{0.0f};
};

/// 2D triangles, wound either way. Call `MarkChanged` after editing them.
struct OverlayMesh {
    void MarkChanged() {
        gpu.stale = true;
        changes.Touch();
    }
    std::uint64_t LastChange() const { return changes.Read(); }

    std::vector<OverlayVertex> vertices;
    std::vector<uint32_t> indices;
    mutable GpuSlot gpu;
    ChangeStamp changes;  ///< moved by `MarkChanged`
};

/// One draw call. What it points to must last until the frame is drawn.
struct OverlayBatch {
    const OverlayMesh* mesh = nullptr;
    uint32_t firstIndex = 0;
    uint32_t indexCount = 0;
    const Material* material = nullptr;        ///< null is texture times vertex colour, blended
    const Texture* texture = nullptr;          ///< replaces the material's "_MainTex"
    const PropertyBlock* overrides = nullptr;  ///< replace the material's values
    std::optional<Rect> clip;                  ///< screen pixels
    /// Batches in a row with one layer may be kept as a picture while none of them changes, and
    /// shown again with one call. 0 draws the batch afresh every frame.
    std::uint64_t layer = 0;
};

/// The 2D layer, drawn at the screen's full resolution over all cameras, or over black without
/// one. Its colours are sRGB and blend as they are.
///
/// A layer's batches are kept as a picture once they have stood still for a frame. A change to a
/// mesh (`MarkChanged`), a material, a texture's pixels or a batch's fields shows in the frame it
/// was made, in which the layer is drawn afresh.
struct Overlay {
    /// Raised once for each drawn frame. Subscribers append their batches, back to front.
    static Signal<std::vector<OverlayBatch>&>& Collect();
};

}  // namespace engine
