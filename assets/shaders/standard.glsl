// The lit material: colour, metal, smoothness and emission.
#include "include/standard.glsl"

#ifdef VERTEX
void main() {
    StandardVertex();
}
#else
void main() {
    fragColor = Shade(StandardSurface());
}
#endif
