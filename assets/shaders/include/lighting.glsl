// Sun, sky, lamps, shadow and haze for any lit shader: call LightVertex, then Shade.
// The renderer defines SHADOWS, SOFT_SHADOWS, LAMPS, VERTEX_LAMPS and GLOSSY where needed.
// Whatever can be worked out per vertex is, because software renderers pay dearly per pixel.
#include "include/mesh.glsl"

#pragma lit
#pragma keywords _ALPHATEST_ON _ALPHABLEND_ON
#pragma state _Mode 0
#pragma state _SrcBlend 1
#pragma state _DstBlend 0
#pragma state _ZWrite 1

property float _Cutoff = 0.5;

VARYING vec4 vAmbient;  // w: depth in the haze
VARYING float vSunFacing;
#ifdef SHADOWS
VARYING vec3 vShadowPoint;
#endif
#if defined(GLOSSY) || defined(LAMPS)
VARYING vec3 vNormal;
VARYING vec3 vToEye;
#endif

// A lamp is three vectors: its place relative to the eye and 1 / range^2; its colour and its
// cone's offset; its cone's scaled axis.
vec3 LampLight(vec4 place, vec4 color, vec3 axis, vec3 toEye, vec3 normal) {
    vec3 toLamp = place.xyz + toEye;
    float squared = dot(toLamp, toLamp) + 1e-4;
    toLamp *= inversesqrt(squared);
    float reach = squared * place.w;
    float falloff = max(1.0 - reach, 0.0) / (1.0 + 20.0 * reach);
    float cone = clamp(color.w - dot(toLamp, axis), 0.0, 1.0);
    // The root stands in for the grain of a road, which catches a grazing beam.
    return color.rgb * (falloff * cone * cone * sqrt(max(dot(normal, toLamp), 0.0)));
}

#ifdef VERTEX
uniform vec4 uVertexLamps[3 * MAX_LAMPS];

void LightVertex(vec3 world, vec3 normal) {
    vec3 toEye = uEye.xyz - world;
    vSunFacing = dot(normal, uSunDirection.xyz);

    // The sky is brighter around the sun, which keeps shaded walls apart from each other.
    vec3 ambient = mix(uAmbientGround.rgb, uAmbientSky.rgb, normal.y * 0.5 + 0.5);
    ambient *= 1.0 + 0.22 * dot(normal.xz, uSunDirection.xz);
#ifdef VERTEX_LAMPS
    for (int i = 0; i < 3 * MAX_LAMPS; i += 3) {
        ambient += LampLight(uVertexLamps[i], uVertexLamps[i + 1], uVertexLamps[i + 2].xyz, toEye,
                             normal);
    }
#endif
    vAmbient = vec4(ambient, HazeDepth(world));
#ifdef SHADOWS
    // Lifting the point off its surface keeps the surface from shadowing itself.
    vShadowPoint = (uWorldToShadow * vec4(world + normal * (uShadow.y * 1.2), 1.0)).xyz;
#endif
#if defined(GLOSSY) || defined(LAMPS)
    vNormal = normal;
    vToEye = toEye;
#endif
    gl_Position = ToClip(world);
}
#else

// Colours are linear.
struct Surface {
    vec3 albedo;
    float alpha;
    float metallic;
    float smoothness;
    vec3 emission;
};

#ifdef SHADOWS
uniform highp sampler2DShadow uShadowMap;

float Sunlit() {
    vec3 p = vShadowPoint;
#ifdef SOFT_SHADOWS
    // Two filtered taps half a texel apart across a diagonal soften an edge over three texels as
    // four taps did: the two other corners changed nothing that shows, at a cost in every pixel.
    vec3 d = vec3(0.5, -0.5, 0.0) * uShadow.x;
    float lit = 0.5 * (texture(uShadowMap, p + d.xyz) + texture(uShadowMap, p + d.yxz));
#else
    float lit = texture(uShadowMap, p);
#endif
    vec3 fromMiddle = abs(p - 0.5);
    float inside = clamp(8.0 - 16.0 * max(fromMiddle.x, max(fromMiddle.y, fromMiddle.z)), 0.0, 1.0);
    return mix(1.0, lit, inside * uShadow.z);
}
#else
float Sunlit() {
    return 1.0;
}
#endif

#ifdef LAMPS
uniform vec4 uLamps[3 * MAX_LAMPS];

vec3 LampsOn(vec3 normal) {
    vec3 light = LampLight(uLamps[0], uLamps[1], uLamps[2].xyz, vToEye, normal);
#if LAMPS > 1
    light += LampLight(uLamps[3], uLamps[4], uLamps[5].xyz, vToEye, normal);
#endif
#if LAMPS > 2
    light += LampLight(uLamps[6], uLamps[7], uLamps[8].xyz, vToEye, normal);
    light += LampLight(uLamps[9], uLamps[10], uLamps[11].xyz, vToEye, normal);
#endif
    return light;
}
#endif

#ifdef GLOSSY
uniform sampler2D uReflectionMap;

// The map is an equal-area view of the whole sphere about the zenith, holding sqrt(light / 8).
vec3 Surroundings(vec3 direction, float roughness) {
    float level = dot(direction.xz, direction.xz) + 1e-12;
    vec2 uv = direction.xz * sqrt(abs(1.0 - direction.y) / (8.0 * level)) + 0.5;
    vec3 stored = textureLod(uReflectionMap, uv, roughness * 7.0 - 0.5).rgb;
    return stored * stored * 8.0;
}

// A GGX lobe with its visibility term folded in.
float Highlight(vec3 normal, vec3 toEye, float roughness) {
    vec3 halfway = normalize(toEye + uSunDirection.xyz);
    float along = max(dot(normal, halfway), 0.0), across = dot(toEye, halfway);
    float width = max(roughness * roughness, 0.02);
    float lobe = along * along * (width * width - 1.0) + 1.00001;
    return width * width / (lobe * lobe * max(across * across, 0.1) * (width * 4.0 + 2.0));
}
#endif

vec4 Shade(Surface s) {
#ifdef _ALPHATEST_ON
    if (s.alpha < _Cutoff) discard;
#endif
#ifndef _ALPHABLEND_ON
    s.alpha = 1.0;
#endif
    float sunlit = Sunlit();
    vec3 sun = uSunColor.rgb * (max(vSunFacing, 0.0) * sunlit);
    vec3 arriving = vAmbient.rgb + sun;
#if defined(GLOSSY) || defined(LAMPS)
    vec3 normal = normalize(vNormal);
#endif
#ifdef LAMPS
    arriving += LampsOn(normal);
#endif
    vec3 light = s.albedo * arriving;

#ifdef GLOSSY
    vec3 toEye = normalize(vToEye);
    float roughness = 1.0 - s.smoothness;
    float grazing = 1.0 - abs(dot(normal, toEye));
    // Smooth paint has a clear coat, which takes only a little of the colour under it.
    float polish = s.smoothness * s.smoothness;
    float coat = polish * (0.075 + 0.45 * grazing * grazing * grazing * grazing);
    vec3 hue = (s.albedo + 0.05) / (max(s.albedo.r, max(s.albedo.g, s.albedo.b)) + 0.05);
    vec3 mirrored = s.albedo * s.metallic * (1.0 - coat) + coat * (0.55 + 0.45 * hue);
    vec3 around = Surroundings(reflect(-toEye, normal), roughness) * (0.75 + 0.25 * sunlit);
    vec3 gloss = mirrored * (around + sun * Highlight(normal, toEye, roughness));
    light *= (1.0 - 0.85 * s.metallic) * (1.0 - coat);
#ifdef _ALPHABLEND_ON
    // A reflection lies on top of clear glass, so it makes the glass as much less clear.
    float covered = min(s.alpha + (1.0 - s.alpha) * max(coat, gloss.g * 0.5), 1.0);
    light = (light * s.alpha + gloss) / max(covered, 0.01);
    s.alpha = covered;
#else
    light += gloss;
#endif
#endif

    light = mix(light + s.emission, uHorizon.rgb, HazeAmount(vAmbient.w));
    return vec4(LightToDisplay(light), s.alpha);
}
#endif
