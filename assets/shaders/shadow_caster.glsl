// Draws depth into the sun's shadow map, leaving the holes of a cut-out material.
#include "include/mesh.glsl"

#pragma keywords _ALPHATEST_ON

property sampler2D _MainTex;
property vec4 _MainTex_ST = 1, 1, 0, 0;
property float _Cutoff = 0.5;

VARYING vec2 vUv;

#ifdef VERTEX
void main() {
    vUv = aUv * _MainTex_ST.xy + _MainTex_ST.zw;
    gl_Position = ToClip(ToWorld(aPosition));
}
#else
void main() {
#ifdef _ALPHATEST_ON
    if (texture(_MainTex, vUv).a < _Cutoff) discard;
#endif
}
#endif
