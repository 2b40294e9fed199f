// What every shader of the 2D overlay starts from: blended, two-sided and without depth.
#pragma state _SrcBlend 5
#pragma state _DstBlend 10
#pragma state _ZWrite 0
#pragma state _ZTest 0
#pragma state _DoubleSided 1

#ifdef VERTEX
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec4 aData0;
layout(location = 4) in vec4 aData1;
layout(location = 5) in vec4 aData2;

uniform vec2 uScreenSize;

vec4 OverlayToClip(vec2 pixel) {
    return vec4(pixel / uScreenSize * 2.0 - 1.0, 0.0, 1.0);
}
#endif
