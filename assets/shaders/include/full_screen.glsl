// One triangle that covers the viewport at the far plane, for shaders that write only a pixel stage.
#pragma state _ZWrite 0
#pragma state _ZTest 0
#pragma state _DoubleSided 1

VARYING vec2 vUv;

#ifdef VERTEX
void FullScreenVertex() {
    vUv = vec2(gl_VertexID & 1, gl_VertexID >> 1) * 2.0;
    gl_Position = vec4(vUv * 2.0 - 1.0, 1.0, 1.0);
}
#endif
