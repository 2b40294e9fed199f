// Soft spots of glare, added to the picture. Positions are in clip space and the spot fills the quad.
#pragma state _SrcBlend 5
#pragma state _DstBlend 1
#pragma state _ZWrite 0
#pragma state _ZTest 0
#pragma state _DoubleSided 1
#include "include/mesh.glsl"

property vec4 _Placement = 0, 0, 0, 1;  // offset and scale

VARYING vec2 vUv;
VARYING vec4 vColor;

#ifdef VERTEX
void main() {
    vUv = aUv * 2.0 - 1.0;
    vColor = aColor;
    gl_Position = vec4(aPosition * _Placement.w + _Placement.xyz, 1.0);
}
#else
void main() {
    float strength = max(1.0 - length(vUv), 0.0);
    fragColor = vec4(vColor.rgb, vColor.a * strength * strength);
}
#endif
