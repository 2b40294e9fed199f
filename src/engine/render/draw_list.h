#pragma once

#include <span>
#include <vector>

#include "engine/render/frustum.h"
#include "engine/render/lamp_set.h"
#include "engine/render/mesh.h"
#include "engine/render/renderer.h"

namespace engine {

class OcclusionBuffer;

/// All that copies of a mesh must have in common to be drawn by one call.
struct DrawState {
    int queue = 0;
    int sortingOrder = 0;
    const Material* material = nullptr;  ///< null for a shadow caster without holes
    const Mesh* mesh = nullptr;
    uint32_t firstIndex = 0;
    uint32_t indexCount = 0;
    const PropertyBlock* slotOverrides = nullptr;
    const PropertyBlock* overrides = nullptr;
    LampChoice lamps;
    bool shadowed = false;
    bool mirrored = false;

    auto operator<=>(const DrawState&) const = default;
};

/// Which renderers a pass takes, by `Renderer::isStatic`.
enum class Stillness { Any, Static, Moving };

/// What one pass sees.
struct DrawView {
    const Camera& camera;
    Frustum frustum;
    Vec3 eye;
    float drawDistanceScale = 1.0f;
    bool shadowCasters = false;
    Stillness stillness = Stillness::Any;
    const LampSet* lamps = nullptr;
    const Frustum* shadowedSpace = nullptr;
    /// What nearer solids hide, for meshes that are drawn with the depth test.
    const OcclusionBuffer* occlusion = nullptr;
    /// Culls the pieces of a mesh that has them one by one.
    bool cullPieces = false;

    /// Whether the renderer's switches, layer and bounds let any of it be seen.
    bool Admits(const Renderer& renderer, const Bounds& bounds) const;
};

/// Indices of a mesh from `first` up to, not including, `end`.
struct IndexRun {
    uint32_t first = 0;
    uint32_t end = UINT32_MAX;
};

/// Culls renderers, and orders and groups what is left into draw calls.
class DrawList {
public:
    struct Call {
        DrawState state;
        float order;
        int firstPlacement;
        int placementCount;
    };

    void Build(std::span<Renderer* const> renderers, const DrawView& view);

    /// Solid things come from front to back, then transparent ones from back to front.
    std::span<const Call> Calls() const { return calls; }
    /// Three matrix rows for each placement.
    std::span<const Vec4> PlacementRows() const { return placementRows; }

    /// Pieces in sight that lie fewer indices apart than this are drawn together, hidden ones
    /// and all, since a call costs the device as much as some thirty triangles.
    static constexpr uint32_t BridgedIndices = 96;
    /// The most calls that the pieces of one copy of a mesh make, but for one more where that
    /// leaves out a hidden stretch of at least `SplitIndices`.
    static constexpr size_t MaxRunsPerCopy = 1;
    static constexpr uint32_t SplitIndices = 900;

private:
    struct Item {
        DrawState state;
        float order;
        const Mat4* placement;
    };
    void AddPieces(const Renderer& renderer, const Mesh& mesh, const Mat4& placement,
                   const Bounds& whole, const DrawView& view, bool occludable);
    void AddCopy(const Renderer& renderer, const Mesh& mesh, const Mat4& placement,
                 const Bounds& bounds, const DrawView& view, IndexRun run = {});
    void AddCaster(Item item);
    void GroupIntoCalls();

    std::vector<Item> items;
    std::vector<const Item*> sorted;
    std::vector<Call> calls;
    std::vector<Vec4> placementRows;
    std::vector<IndexRun> runs;
};

}  // namespace engine
