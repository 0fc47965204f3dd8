// A canvas quad: a glyph, a rounded box with its bevel and rim, an outline,
// a sprite, a bitmap-font glyph, or a dimming overlay with a clear circle.
in vec2 vLocal;
in vec2 vUv;
in vec4 vColor;
in vec4 vShape;
in vec4 vStyle;
in vec4 vFill;
uniform sampler2D uGlyphs;
uniform sampler2D uSprites;
uniform sampler2D uSheets;
uniform float uPixel;
out vec4 outColor;
float roundBox(vec2 p, vec2 halfSize, float r) {
    vec2 q = abs(p) - halfSize + vec2(r);
    return length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - r;
}
void main() {
    int kind = int(vShape.x + 0.5);
    vec2 size = vShape.zw;
    vec2 p = vLocal - size * 0.5;
    if (vFill.x > 0.5) {
        // Radial fill, clockwise from the top.
        float t = atan(p.x, p.y) / 6.2831853;
        if (t < 0.0) t += 1.0;
        if (t > vFill.y) discard;
    }
    vec4 c = vColor;
    float soft = max(uPixel, vStyle.z);
    if (kind == 0) {
        c.a *= texture(uGlyphs, vUv).r;
    } else if (kind == 1) {
        float d = roundBox(p, size * 0.5, vShape.y);
        float cover = 1.0 - smoothstep(-soft * 0.5, soft * 0.5, d);
        float h = clamp(vLocal.y / max(size.y, 1.0), 0.0, 1.0);
        c.rgb *= 1.0 + vStyle.y * (h * 2.0 - 1.0);
        if (vStyle.x > 0.0) {
            float rim = 1.0 - smoothstep(vStyle.x - uPixel, vStyle.x, -d);
            c.rgb = mix(c.rgb, min(c.rgb * 1.3 + vec3(0.10), vec3(1.0)), rim * 0.85);
        }
        c.a *= cover;
    } else if (kind == 2) {
        float t = vStyle.w;
        float d = abs(roundBox(p, size * 0.5 - vec2(t * 0.5), max(vShape.y - t * 0.5, 0.0))) - t * 0.5;
        c.a *= 1.0 - smoothstep(-soft * 0.5, soft * 0.5, d);
    } else if (kind == 3) {
        c *= texture(uSprites, vUv);
    } else if (kind == 5) {
        c *= texture(uSheets, vUv);
    } else if (kind == 6) {
        // A dimming overlay with a clear circle: centre in xy, radius in z, soft edge in w.
        float d = length(vLocal - vStyle.xy);
        c.a *= smoothstep(vStyle.z, vStyle.z + max(vStyle.w, uPixel), d);
    }
    if (c.a <= 0.002) discard;
    outColor = c;
}
