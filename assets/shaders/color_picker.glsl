// The gradients of the colour picker. "_Mode": 0 across and 1 up, from "_Color1" to "_Color2";
// 3 and 4 the same round the hue circle; 2 the field, whose two values "_DoubleMode" names
// (HS, HV, SH, SV, VH, VS) and whose third is in "_HSV". A see-through colour shows over squares.
#include "include/ui.glsl"

property int _Mode = 0;
property vec4 _Color1 = 0, 0, 0, 1;
property vec4 _Color2 = 1, 1, 1, 1;
property int _DoubleMode = 0;
property vec4 _HSV = 0, 1, 1, 1;
property vec4 _HSV_MIN = 0, 0, 0, 0;
property vec4 _HSV_MAX = 1, 1, 1, 0;
property sampler2D _MainTex;

#ifndef VERTEX
vec3 HsvToRgb(float h, float s, float v) {
    vec3 k = clamp(abs(mod(h * 6.0 + vec3(0.0, 4.0, 2.0), 6.0) - 3.0) - 1.0, 0.0, 1.0);
    return v * mix(vec3(1.0), k, s);
}

vec3 Field(vec2 at) {
    vec3 hsv = _HSV.xyz;
    int across = _DoubleMode / 2;  // H, H, S, S, V, V
    int up = _DoubleMode == 0 || _DoubleMode == 5 ? 1 : _DoubleMode == 1 || _DoubleMode == 3 ? 2 : 0;
    hsv[across] = mix(_HSV_MIN[across], _HSV_MAX[across], at.x);
    hsv[up] = mix(_HSV_MIN[up], _HSV_MAX[up], at.y);
    return HsvToRgb(hsv.x * 0.99998, hsv.y, hsv.z);
}

void main() {
    vec2 at = clamp(vUv, 0.0, 1.0);
    vec4 color;
    if (_Mode == 2) {
        color = vec4(Field(at), 1.0);
    } else {
        float t = _Mode == 1 || _Mode == 4 ? at.y : at.x;
        if (_Mode >= 3) {
            float hue = mix(_HSV_MIN.x, _HSV_MAX.x, t) * 0.99998;
            color = vec4(HsvToRgb(hue, 1.0, 1.0), 1.0);
        } else {
            color = mix(_Color1, _Color2, t);
        }
    }
    vec2 cell = floor(gl_FragCoord.xy / 8.0);
    vec3 squares = mod(cell.x + cell.y, 2.0) < 1.0 ? vec3(0.85) : vec3(0.55);
    fragColor = vec4(mix(squares, color.rgb, color.a), vColor.a);
    fragColor.a *= MaskCoverage();
}
#endif
