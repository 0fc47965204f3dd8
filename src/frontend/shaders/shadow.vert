// Shadow blobs: quads lying on the ground along the footprint's two axes.
layout(location = 0) in vec2 aCorner;
layout(location = 1) in vec4 iCentre;
layout(location = 2) in vec4 iAxes;
layout(location = 3) in vec4 iShape;
uniform mat4 uViewProj;
out vec2 vLocal;
out float vDarkness;
out float vPower;
const float kSpread = 1.45;
void main() {
    vec2 local = aCorner * 2.0 * kSpread;
    vec3 p = iCentre.xyz + vec3(iAxes.x, 0.0, iAxes.y) * local.x + vec3(iAxes.z, 0.0, iAxes.w) * local.y;
    vLocal = local;
    vDarkness = iCentre.w;
    vPower = iShape.x;
    gl_Position = uViewProj * vec4(p, 1.0);
}
