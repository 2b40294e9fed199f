#pragma once

#include <optional>
#include <span>
#include <vector>

#include "engine/render/gl/device.h"
#include "engine/render/material.h"
#include "engine/render/overlay.h"
#include "engine/render/render_texture.h"

namespace engine::gl {

/// Draws the overlay over the screen. Layers that stood still since the last frame are drawn once
/// into a picture, together with their neighbours that also stand still, and shown again with one
/// call that covers only the tiles they paint; a layer that changed in this frame is drawn
/// straight onto the screen, between the pictures of the layers below and above it.
class OverlayPass {
public:
    explicit OverlayPass(Device& device);

    void Draw(std::span<const OverlayBatch> batches, const Destination& screen);

    /// Of the last `Draw`: how many of its layers came from a picture kept from before.
    int KeptLayers() const { return keptLayers; }

private:
    /// All that decides what one batch paints.
    struct BatchKey {
        const OverlayMesh* mesh;
        std::uint32_t firstIndex;
        std::uint32_t indexCount;
        const Material* material;
        const Texture* texture;
        const PropertyBlock* overrides;
        std::optional<Rect> clip;
        std::uint64_t latestChange;
        std::uint32_t globalKeywords;  ///< of the shader's keywords, those that the globals set

        bool operator==(const BatchKey&) const = default;
    };

    struct Layer {
        std::uint64_t id = 0;
        std::vector<BatchKey> keys;
        int changedAt = 0;  ///< the frame of the last change
        int seenAt = 0;
        bool keepable = false;
    };

    /// Layers in a row that stand still, kept as one picture.
    struct Stack {
        std::vector<std::uint64_t> layers;
        RenderTexturePtr picture;
        OverlayMesh cover;  ///< the tiles that the picture paints
        int drawnAt = -1;   ///< the frame whose state the picture shows; -1 for none
        int usedAt = 0;
    };

    /// A run of batches of one layer, or of batches that belong to none.
    struct Run {
        std::span<const OverlayBatch> batches;
        int layer = -1;  ///< in `layers`
    };

    void SplitIntoRuns(std::span<const OverlayBatch> batches);
    int Update(std::uint64_t id, std::span<const OverlayBatch> batches);
    bool IsLive(const Run& run) const;
    void ShowStack(std::span<const Run> runs, const Destination& screen);
    Stack& StackOf(std::span<const Run> runs);
    bool IsCurrent(const Stack& stack, std::span<const Run> runs) const;
    void DrawIntoPicture(Stack& stack, std::span<const Run> runs);
    void FindCover(Stack& stack, std::span<const Run> runs);
    void DrawBatches(std::span<const OverlayBatch> batches, const Destination& destination,
                     bool intoLayer);
    void Forget();

    Device& device;
    Material plain;
    Material shown;
    int frame = 0;
    int keptLayers = 0;
    std::vector<Layer> layers;
    std::vector<Stack> stacks;
    std::vector<RenderTexturePtr> spare;
    std::vector<Run> runs;
    std::vector<BatchKey> keys;
    std::vector<std::uint8_t> tiles;
};

}  // namespace engine::gl
