// The camera and the surroundings. FrameUniforms in gl/frame_uniforms.h has the same layout.
#include "include/color.glsl"

layout(std140) uniform Frame {
    mat4 uWorldToClip;
    mat4 uWorldToShadow;
    mat4 uClipToRay;
    vec4 uEye;        // w: seconds of game time
    vec4 uHazePlane;  // how far into the haze a point lies: 0 at the eye, 1 where all is hidden
    vec4 uSunDirection;
    vec4 uSunColor;
    vec4 uAmbientSky;
    vec4 uAmbientGround;
    vec4 uHorizon;
    vec4 uZenith;  // w: cloud cover
    vec4 uShadow;  // size of a texel in the map and in metres, strength
};

float HazeAmount(float depth) {
    depth = clamp(depth, 0.0, 1.0);
    return depth * (0.45 + depth * (1.2 - 0.65 * depth));
}
