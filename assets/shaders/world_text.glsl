// Text in the scene, unlit, from the UI's atlas of distance fields.
#include "include/mesh.glsl"

#pragma state _SrcBlend 5
#pragma state _DstBlend 10
#pragma state _ZWrite 0

property sampler2D _Atlas;
property float _FieldPerUv = 128;

VARYING vec4 vColor;
VARYING vec2 vUv;
VARYING vec3 vEdge;  // the field's level at the edge, the blur, and _FieldPerUv

#ifdef VERTEX
void main() {
    vColor = aColor;
    vUv = aUv;
    vEdge = vec3(aNormal.xy, _FieldPerUv);
    gl_Position = ToClip(ToWorld(aPosition));
}
#else
void main() {
    vec2 perPixel = fwidth(vUv) * vEdge.z;
    // No wider than the field reaches, or far text would show as boxes.
    float width = min(max(0.5 * (perPixel.x + perPixel.y), vEdge.y), 2.0 * vEdge.x);
    float coverage = clamp((texture(_Atlas, vUv).r - vEdge.x) / width + 0.5, 0.0, 1.0);
    fragColor = vec4(vColor.rgb, vColor.a * coverage);
}
#endif
