// The last step of a camera's picture: smooths edges, adds the bloom and grades the colours.
#include "include/full_screen.glsl"

#pragma keywords EDGE_FILTER GRADE

property sampler2D _MainTex;
property vec2 _Step;  // one pixel
property sampler2D _Bloom;
property vec4 _Tint = 1, 1, 1, 1;
property vec4 _Amounts;  // bloom, contrast, saturation, vignette

flat VARYING vec2 vStep;
flat VARYING vec4 vAmounts;
flat VARYING vec3 vTint;

#ifdef VERTEX
void main() {
    FullScreenVertex();
    vStep = _Step;
    vAmounts = _Amounts;
    vTint = _Tint.rgb;
}
#else
vec3 Tap(vec2 pixels) {
    return texture(_MainTex, vUv + pixels * vStep).rgb;
}

float Luma(vec3 color) {
    return dot(color, vec3(0.299, 0.587, 0.114));
}

// Finds the direction of an edge from the pixel's four corners and blurs a little along it. A
// second, farther pair of taps changed next to nothing at this size, and cost a quarter of the pass.
vec3 SmoothedPicture() {
    float a = Luma(Tap(vec2(-0.5, -0.5))), b = Luma(Tap(vec2(0.5, -0.5)));
    float c = Luma(Tap(vec2(-0.5, 0.5))), d = Luma(Tap(vec2(0.5, 0.5)));
    vec2 along = vec2(c + d - a - b, a + c - b - d);
    along = clamp(along / (min(abs(along.x), abs(along.y)) + 0.03), -4.0, 4.0);
    return 0.5 * (Tap(along * 0.25) + Tap(along * -0.25));
}

void main() {
#ifdef EDGE_FILTER
    vec3 color = SmoothedPicture();
#else
    vec3 color = texture(_MainTex, vUv).rgb;
#endif
#ifdef HAS_Bloom
    vec3 bloom = texture(_Bloom, vUv).rgb;
    color = sqrt(color * color + bloom * bloom * (4.0 * vAmounts.x));
#endif
#ifdef GRADE
    color = (color - 0.5) * vAmounts.y + 0.5;
    color = mix(vec3(Luma(color)), color, vAmounts.z);
    vec2 fromMiddle = vUv - 0.5;
    color *= vTint * (1.0 - 2.0 * vAmounts.w * dot(fromMiddle, fromMiddle));
#endif
    fragColor = vec4(color, 1.0);
}
#endif
