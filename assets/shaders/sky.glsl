// The gradient of the sky, the sun and a drifting layer of cloud.
#include "include/frame.glsl"
#include "include/full_screen.glsl"

#pragma state _ZTest 1

property sampler2D _MainTex;

VARYING vec3 vRay;

#ifdef VERTEX
void main() {
    FullScreenVertex();
    vRay = (uClipToRay * vec4(gl_Position.xy, 1.0, 0.0)).xyz;
}
#else
void main() {
    vec3 ray = normalize(vRay);
    float height = max(ray.y, 0.0);
    // SkyLight in sky.cpp bakes the same sky for reflections.
    float low = 1.0 - height;
    vec3 light = mix(uZenith.rgb, uHorizon.rgb, low * low * low * low * low);
    float aboveHaze = min(height * 7.0, 1.0);

    float offSun = 1.0 - dot(ray, uSunDirection.xyz);
    float disc = 9.0 * clamp((0.00028 - offSun) * 12000.0, 0.0, 1.0);
    float glow = 0.3 / (1.0 + offSun * 22.0) + 1.2 / (1.0 + offSun * 900.0);
    light += uSunColor.rgb * (glow * aboveHaze + disc);

    // Red is the cloud's density, and green the light on it.
    vec2 cloud = texture(_MainTex, ray.xz * (0.24 / (height + 0.2)) + uEye.w * 0.0007).rg;
    float cover = smoothstep(0.0, 0.2, cloud.r - 0.85 + uZenith.w * 0.7) * aboveHaze;
    vec3 cloudLight = uHorizon.rgb * 0.8 + uSunColor.rgb * (0.1 + 0.8 * cloud.g * cloud.g + glow);
    fragColor = vec4(LightToDisplay(mix(light, cloudLight, cover * 0.92)), 1.0);
}
#endif
