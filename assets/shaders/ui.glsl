// The UI toolkit's own shader: a texture, or plain shapes together with glyphs and icons.
#include "include/ui.glsl"

#pragma keywords ROUND_MASK

property sampler2D _MainTex;
property sampler2D _Atlas;

#ifndef VERTEX
void main() {
    fragColor = vColor;
#ifdef HAS_MainTex
    fragColor *= texture(_MainTex, vUv);
#else
    if (vEdge.x > 0.0) {
        float field = textureLod(_Atlas, vUv, 0.0).r;
        fragColor.a *= clamp((field - vEdge.y) * vEdge.x + 0.5, 0.0, 1.0);
    }
#endif
#ifdef ROUND_MASK
    fragColor.a *= MaskCoverage();
#endif
}
#endif
