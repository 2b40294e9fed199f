// What the shader of a UI graphic starts from. It writes only the fragment stage:
//     #ifndef VERTEX
//     void main() { fragColor = vColor * ...vUv...; fragColor.a *= MaskCoverage(); }
//     #endif
#include "include/overlay.glsl"

VARYING vec2 vUv;
VARYING vec4 vColor;
VARYING vec3 vEdge;  // of a distance field: sharpness (0 for none) and level; then the mask's radius
VARYING vec4 vMask;  // pixels from the mask's centre, and half its size without the round corners

#ifdef VERTEX
void main() {
    vUv = aUv;
    vColor = aColor;
    vEdge = aData0.xyz;
    vMask = aData1;
    gl_Position = OverlayToClip(aPosition);
}
#else
// How much of the pixel a round mask leaves. Square masks are scissored and need nothing.
float MaskCoverage() {
    float outside = length(max(abs(vMask.xy) - vMask.zw, 0.0)) - vEdge.z;
    return vEdge.z > 0.0 ? clamp(0.5 - outside, 0.0, 1.0) : 1.0;
}
#endif
