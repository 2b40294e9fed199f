// The standard paint with up to six scratched patches. Each patch is a box given by a matrix
// that takes the renderer's own positions: rows 0 to 2 lead into the box, whose coordinates lie
// within ±1 inside it, and row 3 holds the way the scratched face looks and the opacity.
#include "include/standard.glsl"

property sampler2D _ScratchTex;
property vec4 _ScratchTex_ST = 1, 1, 0, 0;
property float _ScratchCount = 0;
property mat4 _ScratchStamps[6];

VARYING vec3 vLocal;
VARYING vec3 vLocalNormal;

#ifdef VERTEX
void main() {
    StandardVertex();
    vLocal = aPosition;
    vLocalNormal = aNormal;
}
#else
void main() {
    Surface surface = StandardSurface();
    int count = int(_ScratchCount + 0.5);
    vec3 normal = normalize(vLocalNormal);
    float wear = 0.0;
    for (int i = 0; i < 6; ++i) {
        if (i >= count) break;
        mat4 stamp = _ScratchStamps[i];
        vec3 box = (stamp * vec4(vLocal, 1.0)).xyz;
        vec3 reach = abs(box);
        if (max(reach.x, max(reach.y, reach.z)) >= 1.0) continue;
        // Soft at the ends and sides, and only on faces that look the way the hit came from.
        float edge = (1.0 - smoothstep(0.55, 1.0, reach.x)) * (1.0 - smoothstep(0.45, 1.0, reach.y));
        vec3 facing = vec3(stamp[0][3], stamp[1][3], stamp[2][3]);
        float turned = dot(facing, facing) > 0.0 ? smoothstep(0.1, 0.5, dot(normal, facing)) : 1.0;
        vec2 uv = (box.xy * 0.5 + 0.5) * _ScratchTex_ST.xy + _ScratchTex_ST.zw;
        float marks = texture(_ScratchTex, uv).a;
        wear = max(wear, marks * edge * turned * stamp[3][3]);
    }
    // Through the clear coat to the bright primer, which is rough and holds no colour.
    surface.albedo = mix(surface.albedo, vec3(0.62, 0.62, 0.6), wear);
    surface.smoothness = mix(surface.smoothness, 0.18, wear);
    surface.metallic = mix(surface.metallic, 0.35, wear);
    fragColor = Shade(surface);
}
#endif
