// Colour times vertex colour times texture. With IN_HAZE defined it fades out with distance.
#include "include/mesh.glsl"

#pragma keywords _ALPHATEST_ON

property vec4 _Color = 1, 1, 1, 1;
property sampler2D _MainTex;
property vec4 _MainTex_ST = 1, 1, 0, 0;
property float _Cutoff = 0.5;

VARYING vec4 vColor;
VARYING vec2 vUv;

#ifdef VERTEX
void main() {
    vec3 world = ToWorld(aPosition);
    vColor = aColor * _Color;
#ifdef IN_HAZE
    vColor.a *= 1.0 - HazeAmount(HazeDepth(world));
#endif
    vUv = aUv * _MainTex_ST.xy + _MainTex_ST.zw;
    gl_Position = ToClip(world);
}
#else
void main() {
    fragColor = vColor;
#ifdef HAS_MainTex
    fragColor *= texture(_MainTex, vUv);
#endif
#ifdef _ALPHATEST_ON
    if (fragColor.a < _Cutoff) discard;
#endif
}
#endif
