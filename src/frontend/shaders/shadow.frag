// A shadow blob's soft footprint, round or squarer by its power. With ROUND
// defined, for the round blobs (power 2) only: a length instead of three
// powers, which cost a software rasteriser dearly on every fragment.
in vec2 vLocal;
in float vDarkness;
in float vPower;
out vec4 outColor;
void main() {
    vec2 a = abs(vLocal);
#ifdef ROUND
    float d = length(a);
#else
    float d = pow(pow(a.x, vPower) + pow(a.y, vPower), 1.0 / vPower);
#endif
    float shade = vDarkness * (1.0 - smoothstep(0.55, 1.4, d));
    if (shade <= 0.002) discard;
    outColor = vec4(0.02, 0.02, 0.05, shade);
}
