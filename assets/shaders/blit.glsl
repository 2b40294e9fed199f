// Stretches a texture over the viewport.
#include "include/full_screen.glsl"

property sampler2D _MainTex;

#ifdef VERTEX
void main() {
    FullScreenVertex();
}
#else
void main() {
    fragColor = texture(_MainTex, vUv);
}
#endif
