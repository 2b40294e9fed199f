#pragma once

namespace engine {

/// The parts of a frame that its figures are told by. Cameras with a target texture add theirs to
/// the same parts.
enum class RenderPass {
    Shadows,      ///< the sun's depth map
    Solid,        ///< opaque and cut-out things, and the sky
    Transparent,  ///< see-through things and flares
    Post,         ///< bloom, grading, edges and copies
    Overlay,      ///< the 2D layer over the cameras
};
inline constexpr int RenderPassCount = 5;

/// What one part of the last frame cost.
struct PassFigures {
    int drawCalls = 0;
    int triangles = 0;
    /// Only while `Graphics::MeasurePasses` is on, which waits for the device after each part.
    double milliseconds = 0.0;
};

}  // namespace engine
