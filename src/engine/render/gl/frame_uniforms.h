#pragma once

#include "engine/core/math.h"

namespace engine::gl {

/// The uniform block of assets/shaders/include/frame.glsl, which says what the fields hold.
struct FrameUniforms {
    Mat4 worldToClip;
    Mat4 worldToShadow;
    Mat4 clipToRay;
    Vec4 eye;
    Vec4 hazePlane;
    Vec4 sunDirection;
    Vec4 sunColor;
    Vec4 ambientSky;
    Vec4 ambientGround;
    Vec4 horizon;
    Vec4 zenith;
    Vec4 shadow;
};

}  // namespace engine::gl
