// Lays a kept picture of overlay layers over the screen, pixel for pixel. Its colours are already
// multiplied by their alpha, which tells how much of what lies behind is covered.
#include "include/overlay.glsl"

#pragma state _SrcBlend 1

property sampler2D _MainTex;

#ifdef VERTEX
void main() {
    gl_Position = OverlayToClip(aPosition);
}
#else
void main() {
    fragColor = texelFetch(_MainTex, ivec2(gl_FragCoord.xy), 0);
}
#endif
