// Shows a picture that a mirrored camera took of the same view.
#include "include/mesh.glsl"

property vec4 _Color = 1, 1, 1, 1;
property sampler2D _MirrorTex;

VARYING vec3 vOnScreen;

#ifdef VERTEX
void main() {
    gl_Position = ToClip(ToWorld(aPosition));
    vOnScreen = vec3((gl_Position.xy + gl_Position.w) * 0.5, gl_Position.w);
}
#else
void main() {
    fragColor = vec4(textureProj(_MirrorTex, vOnScreen).rgb * _Color.rgb, 1.0);
}
#endif
