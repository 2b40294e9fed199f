// Colours are authored and shown in sRGB; light is added up in linear units.

vec3 ToLinear(vec3 c) {
    return c * (c * (c * 0.305306011 + 0.682171111) + 0.012522878);
}

// Within half a step of 8 bits of 1.055 c^(1/2.4) - 0.055 over 0 to 1, from three square roots:
// a power costs a logarithm and an exponential for every pixel, which a processor pays in full.
vec3 ToSrgb(vec3 c) {
    vec3 s1 = sqrt(max(c, 0.0)), s2 = sqrt(s1), s3 = sqrt(s2);
    return max(0.585122381 * s1 + 0.783140355 * s2 - 0.368262736 * s3, 0.0);
}

// Light up to the knee is shown as it is. The rest is squeezed into what is left below white, by
// a curve that can be undone: that is how the bloom finds bright things in an 8-bit picture.
const float Knee = 0.6;

vec3 LightToDisplay(vec3 light) {
    vec3 over = max(light - Knee, 0.0);
    return ToSrgb(light - over * over / (over + (1.0 - Knee)));
}

vec3 DisplayToLight(vec3 display) {
    vec3 shown = ToLinear(display);
    vec3 over = clamp(shown - Knee, 0.0, 0.93 * (1.0 - Knee));
    return shown + over * over / ((1.0 - Knee) - over);
}
