// The last step of the post layer: adds the bloom and grades the colours.
#include "include/full_screen.glsl"

property sampler2D _MainTex;
property sampler2D _Bloom;
property vec4 _Tint = 1, 1, 1, 1;
property vec4 _Amounts;  // bloom, contrast, saturation, vignette

flat VARYING vec4 vAmounts;
flat VARYING vec3 vTint;

#ifdef VERTEX
void main() {
    FullScreenVertex();
    vAmounts = _Amounts;
    vTint = _Tint.rgb;
}
#else
void main() {
    vec3 color = texture(_MainTex, vUv).rgb;
#ifdef HAS_Bloom
    vec3 bloom = texture(_Bloom, vUv).rgb;
    color = sqrt(color * color + bloom * bloom * (4.0 * vAmounts.x));
#endif
    color = (color - 0.5) * vAmounts.y + 0.5;
    color = mix(vec3(dot(color, vec3(0.299, 0.587, 0.114))), color, vAmounts.z);
    vec2 fromMiddle = vUv - 0.5;
    fragColor = vec4(color * vTint * (1.0 - 2.0 * vAmounts.w * dot(fromMiddle, fromMiddle)), 1.0);
}
#endif
