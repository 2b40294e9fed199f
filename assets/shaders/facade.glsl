// Walls with windows. They are worked out and not looked up, so they stay sharp along a street.
// The texture coordinates count bays and storeys; the vertex colour's alpha picks the pattern.
#include "include/lighting.glsl"

VARYING vec2 vCell;
VARYING vec3 vSight;   // toward the eye, in the wall's axes
VARYING vec3 vWall;
VARYING vec3 vGlass;
flat VARYING vec4 vOpening;  // half width, half height, middle height, depth: shares of a cell
flat VARYING vec4 vTrim;     // brightness, width, width of the glazing bars, variety of the panes

#ifdef VERTEX
// In the order of `Windows` in src/content/city/kit/model.h.
const vec4 Openings[10] = vec4[](
    vec4(0.19, 0.27, 0.52, 0.06), vec4(0.17, 0.33, 0.48, 0.06), vec4(0.30, 0.24, 0.55, 0.05),
    vec4(0.49, 0.25, 0.58, 0.03), vec4(0.48, 0.43, 0.50, 0.0), vec4(0.47, 0.47, 0.50, 0.0),
    vec4(0.30, 0.42, 0.50, 0.09), vec4(0.41, 0.29, 0.41, 0.07), vec4(0.14, 0.60, 0.50, 0.0),
    vec4(0.60, 0.08, 0.50, 0.0));
const vec4 Trims[10] = vec4[](
    vec4(0.85, 0.04, 0.012, 1.0), vec4(0.85, 0.03, 0.010, 1.0), vec4(0.75, 0.015, 0.008, 1.0),
    vec4(0.05, 0.012, 0.0, 0.6), vec4(0.08, 0.0, 0.0, 0.3), vec4(0.6, 0.0, 0.0, 0.3),
    vec4(0.05, 0.0, 0.0, 0.5), vec4(0.03, 0.022, 0.008, 0.8), vec4(0.0), vec4(0.0));
// What the glass mirrors of the sky. The last two patterns are grooves and have none.
const vec3 Tints[8] = vec3[](
    vec3(0.22, 0.30, 0.38), vec3(0.22, 0.30, 0.38), vec3(0.24, 0.36, 0.46), vec3(0.22, 0.40, 0.52),
    vec3(0.26, 0.55, 0.95), vec3(0.22, 0.68, 0.70), vec3(0.26, 0.40, 0.58), vec3(0.26, 0.36, 0.40));

void main() {
    int pattern = int(aColor.a * 255.0 + 0.5);
    vec3 world = ToWorld(aPosition), normal = NormalToWorld(aNormal), toEye = uEye.xyz - world;
    vCell = aUv;
    vSight = vec3(dot(toEye, vec3(-normal.z, 0.0, normal.x)), toEye.y, dot(toEye, normal));
    // Little of the sky reaches the foot of a wall.
    vWall = ToLinear(aColor.rgb) * (world.y < 1.0 ? 0.72 : 1.0);
    float skyward = 0.3 + 0.5 * min(world.y / 70.0, 1.0);
    vGlass = pattern < 8 ? Tints[min(pattern, 7)] * skyward : vWall * 0.72;
    // A shop is lit from inside.
    if (pattern == 7) vGlass = mix(vec3(0.62, 0.45, 0.24), vec3(0.10, 0.17, 0.24), min(world.y / 3.4, 1.2));
    vOpening = Openings[pattern];
    vTrim = Trims[pattern];
    LightVertex(world, normal);
}
#else
void main() {
    vec2 cell = floor(vCell);
    vec2 at = vCell - cell - vec2(0.5, vOpening.z);
    vec2 pixel = fwidth(vCell) + 1e-5, sharpness = 1.0 / pixel;
    // Where a cell is only a few pixels wide, its average takes the place of the pattern.
    vec2 blur = clamp(pixel * 3.0 - 0.6, 0.0, 1.0);
    vec2 inside = vOpening.xy - abs(at);
    vec2 opening = mix(clamp(inside * sharpness + 0.5, 0.0, 1.0), min(2.0 * vOpening.xy, 1.0), blur);
    vec2 trim = clamp((inside + vTrim.y) * sharpness + 0.5, 0.0, 1.0) * (1.0 - blur);

    // The pane lies deeper than the wall, so from aside the reveal hides part of it.
    vec2 deep = at - clamp(vSight.xy * (vOpening.w / vSight.z), -0.16, 0.16);
    vec2 pane = clamp((vOpening.xy - abs(deep)) * sharpness + 0.5 + blur, 0.0, 1.0);
    vec2 bars = clamp((vTrim.z - abs(deep - vec2(0.0, 0.11))) * sharpness + 0.5, 0.0, 1.0) *
                min(2.0 * vTrim.z * sharpness, 1.0);

    float chance = fract(dot(cell, vec2(0.618, 0.347)) * (cell.y * 0.37 + cell.x * 0.11 + 1.3));
    float variety = vTrim.w * (1.0 - max(blur.x, blur.y));
    vec3 glass = vGlass * (1.0 + variety * (chance - 0.55 + deep.y * 1.3));
    float blind = step(2.3 - 2.5 * chance * variety, deep.y * 2.0 + 0.1);
    glass = mix(glass, vec3(0.55, 0.47, 0.34), blind * 0.6);
    glass = mix(glass, vec3(vTrim.x), max(bars.x, bars.y));

    vec3 wall = mix(vWall, vec3(vTrim.x), trim.x * trim.y * min(vTrim.y * 100.0, 1.0));
    vec3 albedo = mix(wall, mix(vWall * 0.45, glass, pane.x * pane.y), opening.x * opening.y);
    fragColor = Shade(Surface(albedo, 1.0, 0.0, 0.0, vec3(0.0)));
}
#endif
