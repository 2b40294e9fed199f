// The standard material with a wood grain, laid and shaded after a seed of the renderer's own,
// so that copies of one crate differ. A negative seed, the default, leaves the surface plain.
#include "include/standard.glsl"

property float _Seed = -1;

VARYING vec3 vGrain;

#ifndef VERTEX
// 0 to 1, far apart for nearby seeds.
float Scatter(float seed, float salt) {
    return fract(sin(seed * 12.9898 + salt * 78.233) * 43758.5453);
}
#endif

#ifdef VERTEX
void main() {
    StandardVertex();
    vGrain = aPosition;
}
#else
void main() {
    Surface surface = StandardSurface();
    if (_Seed >= 0.0) {
        // Fine lines along the boards, wavering a little so that they do not read as stripes.
        float waver = sin(vGrain.x * 4.1 + vGrain.z * 3.7 + _Seed) * 0.9;
        float grain = 1.0 + 0.1 * sin(vGrain.y * 38.0 + waver + _Seed);
        float tone = 0.86 + 0.28 * Scatter(_Seed, 1.0);
        float warmth = (Scatter(_Seed, 2.0) - 0.5) * 0.12;
        surface.albedo *= grain * tone * vec3(1.0 + warmth, 1.0, 1.0 - warmth);
    }
    fragColor = Shade(surface);
}
#endif
