// The vertices of a mesh, and where each copy of it stands.
#include "include/frame.glsl"

#ifdef VERTEX
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec3 aNormal;
layout(location = 4) in vec4 aPlacementX;
layout(location = 5) in vec4 aPlacementY;
layout(location = 6) in vec4 aPlacementZ;

vec3 ToWorld(vec3 point) {
    vec4 p = vec4(point, 1.0);
    return vec3(dot(aPlacementX, p), dot(aPlacementY, p), dot(aPlacementZ, p));
}

vec3 NormalToWorld(vec3 normal) {
    vec3 x = aPlacementX.xyz, y = aPlacementY.xyz, z = aPlacementZ.xyz;
    vec3 turned = normal * mat3(cross(y, z), cross(z, x), cross(x, y));
    return normalize(dot(cross(x, y), z) < 0.0 ? -turned : turned);
}

vec4 ToClip(vec3 world) {
    return uWorldToClip * vec4(world, 1.0);
}

float HazeDepth(vec3 world) {
    return dot(uHazePlane, vec4(world, 1.0));
}
#endif
