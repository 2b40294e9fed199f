#pragma once

#include <span>
#include <vector>

#include "engine/render/overlay.h"
#include "engine/ui/graphics/shape_mesh.h"
#include "engine/ui/shown_graphic.h"

namespace engine::ui {

/// Merges the graphics of one canvas into one mesh and a few draw calls, and keeps them for as
/// long as nothing changes.
class CanvasBatcher {
public:
    /// The batches name `layer`, so that the renderer may keep them as a picture.
    void Draw(std::span<const ShownGraphic> shown, std::uint64_t layer,
              std::vector<OverlayBatch>& batches);

private:
    /// All that decides how one graphic comes out.
    struct Entry {
        const ShapeMesh* shape = nullptr;
        std::uint64_t graphicId = 0;
        std::uint32_t meshVersion = 0;
        MaterialPtr material;
        glm::mat3x2 toScreen;
        Color tint;
        Color outlineColor;
        float outlineWidth = 0.0f;
        ScreenClip clip;

        bool operator==(const Entry&) const = default;
    };

    void Describe(std::span<const ShownGraphic> shown);
    void Rebuild();
    void JoinOrStartBatch(const Entry& entry);
    void AppendShape(const Entry& entry, Vec2 shift, const Color* flatColor);

    std::vector<Entry> entries;
    std::vector<Entry> builtEntries;
    OverlayMesh mesh;
    std::vector<OverlayBatch> calls;
};

}  // namespace engine::ui
