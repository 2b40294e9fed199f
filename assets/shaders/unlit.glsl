// Shows its colours exactly, untouched by light and haze: markers, displays, mirrors.
#include "include/unlit.glsl"
