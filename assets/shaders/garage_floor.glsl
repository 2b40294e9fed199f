// Polished concrete. It shows the mirrored scene while there is one, the more the farther off.
#include "include/standard.glsl"

#pragma keywords GARAGE_PLANAR_REFLECTION

uniform sampler2D _GarageReflectionTex;

VARYING vec3 vOnScreen;

#ifndef VERTEX
// The mirror is drawn at a fraction of the screen's size: a rotated grid of five taps, a little
// over a texel apart, keeps thin edges from showing its pixels as steps, as polished concrete would.
vec3 Mirrored(vec2 uv) {
    vec2 texel = 1.0 / vec2(textureSize(_GarageReflectionTex, 0));
    vec3 sum = texture(_GarageReflectionTex, uv).rgb * 2.0;
    sum += texture(_GarageReflectionTex, uv + texel * vec2(1.5, 0.5)).rgb;
    sum += texture(_GarageReflectionTex, uv + texel * vec2(-0.5, 1.5)).rgb;
    sum += texture(_GarageReflectionTex, uv + texel * vec2(-1.5, -0.5)).rgb;
    sum += texture(_GarageReflectionTex, uv + texel * vec2(0.5, -1.5)).rgb;
    return sum / 6.0;
}
#endif

#ifdef VERTEX
void main() {
    StandardVertex();
    vOnScreen = vec3((gl_Position.xy + gl_Position.w) * 0.5, gl_Position.w);
}
#else
void main() {
    Surface surface = StandardSurface();
#ifdef GARAGE_PLANAR_REFLECTION
    surface.smoothness = 0.0;
    fragColor = Shade(surface);
    float grazing = min(vOnScreen.z * 0.02, 0.2);
    fragColor.rgb = mix(fragColor.rgb, Mirrored(vOnScreen.xy / vOnScreen.z), 0.22 + grazing);
#else
    fragColor = Shade(surface);
#endif
}
#endif
