// The two steps of the bloom: PICK keeps the brightest light while shrinking; otherwise it blurs
// along _Step. The small pictures between them hold sqrt(light / 4).
#include "include/color.glsl"
#include "include/full_screen.glsl"

#pragma keywords PICK

property sampler2D _MainTex;
property vec2 _Step;
property float _Threshold;

#ifdef VERTEX
void main() {
    FullScreenVertex();
}
#else
vec3 Tap(float x, float y) {
    vec3 texel = texture(_MainTex, vUv + _Step * vec2(x, y)).rgb;
#ifdef PICK
    vec3 light = DisplayToLight(texel);
    float brightest = max(light.r, max(light.g, light.b));
    return light * (max(brightest - _Threshold, 0.0) / (brightest * 4.0 + 1e-3));
#else
    return texel * texel;
#endif
}

void main() {
#ifdef PICK
    vec3 sum = 0.25 * (Tap(-1.0, -1.0) + Tap(1.0, -1.0) + Tap(-1.0, 1.0) + Tap(1.0, 1.0));
#else
    vec3 sum = 0.2 * Tap(0.0, 0.0) + 0.26 * (Tap(1.45, 1.45) + Tap(-1.45, -1.45)) +
               0.11 * (Tap(3.35, 3.35) + Tap(-3.35, -3.35)) +
               0.03 * (Tap(5.3, 5.3) + Tap(-5.3, -5.3));
#endif
    fragColor = vec4(sqrt(sum), 1.0);
}
#endif
