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
float Luma(vec3 color) {
    return dot(color, vec3(0.299, 0.587, 0.114));
}

// The filter reads the pixel's 3 x 3 neighbours once, unfiltered, and works out from them what
// bilinear taps would have read: on the processor a filtered tap costs about four plain ones, and
// the taps overlap.
struct Neighbours {
    vec3 texel[9];  // rows from the bottom, each from the left
};

Neighbours ReadNeighbours() {
    ivec2 last = textureSize(_MainTex, 0) - 1;
    ivec2 middle = ivec2(vUv / vStep);
    Neighbours around;
    for (int y = 0; y < 3; ++y) {
        for (int x = 0; x < 3; ++x) {
            ivec2 at = clamp(middle + ivec2(x - 1, y - 1), ivec2(0), last);
            around.texel[y * 3 + x] = texelFetch(_MainTex, at, 0).rgb;
        }
    }
    return around;
}

// What a bilinear tap reads `pixels` away from the middle, at most one pixel each way. Each choice
// is made between named neighbours, since indexing by a computed number is slow on the processor.
vec3 Between(Neighbours around, vec2 pixels) {
    bool leftward = pixels.x < 0.0, downward = pixels.y < 0.0;
    vec2 weight = pixels + vec2(leftward ? 1.0 : 0.0, downward ? 1.0 : 0.0);
    vec3 rows[3];
    for (int y = 0; y < 3; ++y) {
        vec3 left = leftward ? around.texel[y * 3] : around.texel[y * 3 + 1];
        vec3 right = leftward ? around.texel[y * 3 + 1] : around.texel[y * 3 + 2];
        rows[y] = mix(left, right, weight.x);
    }
    return mix(downward ? rows[0] : rows[1], downward ? rows[1] : rows[2], weight.y);
}

// Finds the direction of an edge from the pixel's four corners and blurs a little along it. A
// second, farther pair of taps changed next to nothing at this size, and cost a quarter of the pass.
vec3 SmoothedPicture() {
    Neighbours around = ReadNeighbours();
    float luma[9];
    for (int i = 0; i < 9; ++i) luma[i] = Luma(around.texel[i]);
    // Each corner is the mean of the four pixels that meet there.
    float a = 0.25 * (luma[0] + luma[1] + luma[3] + luma[4]);
    float b = 0.25 * (luma[1] + luma[2] + luma[4] + luma[5]);
    float c = 0.25 * (luma[3] + luma[4] + luma[6] + luma[7]);
    float d = 0.25 * (luma[4] + luma[5] + luma[7] + luma[8]);
    vec2 along = vec2(c + d - a - b, a + c - b - d);
    along = clamp(along / (min(abs(along.x), abs(along.y)) + 0.03), -4.0, 4.0);
    return 0.5 * (Between(around, along * 0.25) + Between(around, along * -0.25));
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
