#pragma once

#include <array>
#include <optional>

#include "engine/render/draw_list.h"
#include "engine/render/gl/device.h"
#include "engine/render/material.h"

namespace engine::gl {

/// Draws what the sun sees of the space before a camera into one depth map.
///
/// What stands still (`Renderer::isStatic`) is drawn into a map of its own and kept while the map
/// stays put, the sun too, and those casters with it; each frame then starts from a copy of it and
/// adds what moves. The map moves in steps of a ninth of its width, so that it stays put while
/// the camera moves a little, and is that much wider than the space it has to cover.
///
/// Only casters that can throw a shadow into the view are drawn. The kept map takes those of a
/// view a step wider than the camera's, so that it still holds all that a camera which turns or
/// drives a little needs; the camera's own view must stay inside that wider one to keep it.
/// What moves is drawn over a copy of the kept map that is mended only where it drew before.
class ShadowPass {
public:
    explicit ShadowPass(Device& device);

    /// Binds the map and fills in the shadow fields of `uniforms`. Gives the space that the map
    /// covers, or nothing when this view has no shadows.
    std::optional<Frustum> Draw(const DrawView& view, const Light* sun, FrameUniforms& uniforms);

    /// Of the last `Draw`: whether the static casters came from the kept map.
    bool KeptStatic() const { return keptStatic; }

private:
    struct Map {
        TextureObject depth;
        Framebuffer framebuffer;
    };

    /// All that decides what the static map holds.
    struct StaticKey {
        Mat4 worldToClip{0.0f};
        bool culled = false;
        std::vector<DrawState> states;
        std::vector<std::uint64_t> meshChanges;
        std::vector<Vec4> placements;

        bool operator==(const StaticKey&) const = default;
    };

    /// The map in squares, each row of them a bit mask with bit 0 at its left.
    static constexpr int Squares = 16;
    using SquareRows = std::array<std::uint16_t, Squares>;

    /// Brings the full map back to the static one, then draws what moves into it.
    void AddMovers(const Mat4& worldToClip);
    /// Copies the squares from the static map into the full one, in as few rectangles as rows of
    /// runs allow.
    void Mend(const SquareRows& squares);
    void Resize(int newSize);
    void Allocate(Map& map);
    void DrawCasters(const DrawList& casters, const Map& into, bool clear);
    void DescribeStatics(StaticKey& key) const;
    /// Gathers the static casters that `space` admits into `statics`, and describes them.
    void GatherStatics(const DrawView& view, const Frustum& space, bool culled);

    Device& device;
    Material solidCaster;
    Material cutoutCaster;
    Map staticMap;
    Map fullMap;
    int size = 0;       ///< of the map, in texels
    int sharpness = 0;  ///< the quality's map size, for the space that must be covered
    /// Where the full map was drawn over since it was last a copy of the static map; none while
    /// it is not that copy.
    std::optional<SquareRows> overdrawn;
    DrawList statics;
    DrawList movers;
    StaticKey kept;
    StaticKey wanted;
    /// The view, a step wider than the camera's, whose casters the kept map holds.
    std::optional<Frustum> keptReach;
    /// Where those casters stand: the part of the map that can throw a shadow into it.
    std::optional<Frustum> keptCasters;
    bool keptStatic = false;
};

}  // namespace engine::gl
