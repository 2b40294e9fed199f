// A texture times the vertex colour, for overlay batches that name no material.
#include "include/overlay.glsl"

property sampler2D _MainTex;

VARYING vec2 vUv;
VARYING vec4 vColor;

#ifdef VERTEX
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = OverlayToClip(aPosition);
}
#else
void main() {
    fragColor = vColor;
#ifdef HAS_MainTex
    fragColor *= texture(_MainTex, vUv);
#endif
}
#endif
