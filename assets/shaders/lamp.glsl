// Lamp glass. Planes in the mesh's own axes cut it into zones that glow separately.
#include "include/standard.glsl"

property vec4 _LampLeft = 0, 0, 0, 1;
property vec4 _LampRight = 0, 0, 0, 1;
// The right half lies on its positive side.
property vec4 _LampPlane = 1, 0, 0, 0;
property float _LampUseMap = 0;
property float _LampBase = 1;

// An atlas holds all the lamps of a car. _LampLongitudinal parts the front from the rear. The main
// lamps lie above _LampVertical, or below it in the second layout, and the signals opposite.
property float _LampAtlas = 0;
property vec4 _LampLongitudinal = 0, 0, 1, 0;
property vec4 _LampVertical = 0, 1, 0, 0;
property vec4 _LampLevels = 0, 0, 0, 0;
property vec4 _LampIndicators = 0, 0, 0, 0;

VARYING vec3 vPlace;

#ifdef VERTEX
void main() {
    vPlace = aPosition;
    StandardVertex();
}
#else
bool Beyond(vec4 plane) {
    return dot(plane, vec4(vPlace, 1.0)) > 0.0;
}

vec3 AtlasGlow(bool right) {
    const vec3 white = vec3(1.0, 0.9, 0.75), red = vec3(1.0, 0.0, 0.0), amber = vec3(1.0, 0.2, 0.0);
    bool front = Beyond(_LampLongitudinal);
    if (Beyond(_LampVertical) != (_LampAtlas > 1.5)) {
        return front ? white * _LampLevels.x : red * _LampLevels.y;
    }
    vec3 indicator = amber * (right ? _LampIndicators.y : _LampIndicators.x);
    return front ? indicator : max(indicator, white * _LampLevels.z);
}

void main() {
    Surface s = StandardSurface();
    s.albedo *= _LampBase;
    bool right = Beyond(_LampPlane);
    s.emission = _LampAtlas > 0.5 ? AtlasGlow(right) : right ? _LampRight.rgb : _LampLeft.rgb;
#ifdef HAS_EmissionMap
    if (_LampUseMap > 0.5) s.emission *= ToLinear(texture(_EmissionMap, vUv).rgb);
#endif
    fragColor = Shade(s);
}
#endif
