// A particle's soft disc, blended by alpha or added.
in vec2 vLocal;
in vec4 vColor;
uniform float uAdditive;
out vec4 outColor;
void main() {
    float r = length(vLocal);
    float a = 1.0 - smoothstep(0.35, 1.0, r);
    if (a <= 0.0) discard;
    if (uAdditive > 0.5) {
        outColor = vec4(vColor.rgb * vColor.a * a, 1.0);
    } else {
        outColor = vec4(vColor.rgb, vColor.a * a);
    }
}
