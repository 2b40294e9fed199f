// Polished concrete. It shows the mirrored scene while there is one, the more the farther off.
#include "include/standard.glsl"

#pragma keywords GARAGE_PLANAR_REFLECTION

uniform sampler2D _GarageReflectionTex;

VARYING vec3 vOnScreen;

#ifdef VERTEX
void main() {
    StandardVertex();
    vOnScreen = vec3((gl_Position.xy + gl_Position.w) * 0.5, gl_Position.w);
}
#else
void main() {
    Surface surface = StandardSurface();
#ifdef GARAGE_PLANAR_REFLECTION
    surface.smoothness = 0.0;
    fragColor = Shade(surface);
    float grazing = min(vOnScreen.z * 0.02, 0.2);
    fragColor.rgb = mix(fragColor.rgb, textureProj(_GarageReflectionTex, vOnScreen).rgb, 0.22 + grazing);
#else
    fragColor = Shade(surface);
#endif
}
#endif
