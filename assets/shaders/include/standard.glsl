// The properties and the surface of the standard material, for shaders that build on it.
#include "include/lighting.glsl"

// _SMOOTHNESS_IN_ALPHA: the alpha of the texture and of the vertex colour scales smoothness and
// metal, so that one opaque material can be both a wall and its windows.
#pragma keywords _EMISSION _SMOOTHNESS_IN_ALPHA

property vec4 _Color = 1, 1, 1, 1;
property sampler2D _MainTex;
property vec4 _MainTex_ST = 1, 1, 0, 0;
property float _Metallic = 0;
property float _Glossiness = 0.2;
property vec4 _EmissionColor = 0, 0, 0, 1;
property sampler2D _EmissionMap;

VARYING vec4 vColor;
VARYING vec2 vUv;

#ifdef VERTEX
void StandardVertex() {
    vColor = vec4(ToLinear(aColor.rgb) * ToLinear(_Color.rgb), aColor.a * _Color.a);
    vUv = aUv * _MainTex_ST.xy + _MainTex_ST.zw;
    LightVertex(ToWorld(aPosition), NormalToWorld(aNormal));
}
#else
Surface StandardSurface() {
    Surface s = Surface(vColor.rgb, vColor.a, _Metallic, _Glossiness, vec3(0.0));
#ifdef HAS_MainTex
    vec4 texel = texture(_MainTex, vUv);
    s.albedo *= ToLinear(texel.rgb);
    s.alpha *= texel.a;
#endif
#ifdef _SMOOTHNESS_IN_ALPHA
    s.smoothness *= s.alpha;
    s.metallic *= s.alpha;
#endif
#ifdef _EMISSION
    s.emission = _EmissionColor.rgb;
#ifdef HAS_EmissionMap
    s.emission *= ToLinear(texture(_EmissionMap, vUv).rgb);
#endif
#endif
    return s;
}
#endif
