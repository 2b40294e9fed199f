// Blended, two-sided sprites and ribbons that fade into the haze.
#pragma queue 3000
#pragma state _SrcBlend 5
#pragma state _DstBlend 10
#pragma state _ZWrite 0
#pragma state _DoubleSided 1

#define IN_HAZE
#include "include/unlit.glsl"
