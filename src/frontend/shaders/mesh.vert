// The shapes of the world, every mesh drawn as many copies side by side:
// each vertex knows its copy, and its copy's instance (pose, colour, rim
// light, flags) is read from a float texture, seven texels an instance and
// 256 instances a row.
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in float aCopy;  // which copy of the mesh: the instance after uFirst
uniform mat4 uViewProj;
uniform highp sampler2D uInstances;
uniform int uFirst;
out vec3 vNormal;
out vec3 vWorld;
out vec4 vColor;
out vec4 vGlow;
out vec4 vParams;
out vec3 vLocal;
#ifdef PATTERN
#if PATTERN == 4
// A surface laid on the shape itself (`mode` 2 and 3), so that it rides with
// the shape (a held weapon sways with the camera): the face's two axes, in
// the shape's own metres. Mode 2 fits the picture once over each face, its
// top row up, read from the front (a sign board); mode 3 lays it `scale`
// metres a tile with its rows along the face's longer side (grain and
// brushing along a barrel or a stock). Worked out per vertex: a box's face
// shares one normal, so the picture is exact on it.
out vec2 vShapeUv;
vec2 ShapeUv(vec3 p, vec3 n, vec3 size, float scale, float mode) {
    if (mode < 1.5) return vec2(0.0);
    vec3 a = abs(n);
    vec2 uv, extent;
    if (a.x >= a.y && a.x >= a.z) {
        uv = vec2(-sign(n.x) * p.z, p.y);
        extent = size.zy;
    } else if (a.z >= a.y) {
        uv = vec2(sign(n.z) * p.x, p.y);
        extent = size.xy;
    } else {
        uv = p.xz;
        extent = size.xz;
    }
    if (mode < 2.5) return vec2(uv.x / extent.x + 0.5, 0.5 - uv.y / extent.y);
    if (extent.y > extent.x) uv = uv.yx;
    return uv / scale;
}
#endif
#endif
const int kTexels = 7;
const int kPerRow = 256;
vec4 Texel(ivec2 at, int i) { return texelFetch(uInstances, ivec2(at.x + i, at.y), 0); }
void main() {
    int index = uFirst + int(aCopy);
    ivec2 at = ivec2((index % kPerRow) * kTexels, index / kPerRow);
    vec4 iModel0 = Texel(at, 0);
    vec4 iModel1 = Texel(at, 1);
    vec4 iModel2 = Texel(at, 2);
    vec4 iModel3 = Texel(at, 3);
    vec4 iColor = Texel(at, 4);
    vec4 iGlow = Texel(at, 5);
    vec4 iParams = Texel(at, 6);
    vLocal = aPosition;
    mat4 model = mat4(iModel0, iModel1, iModel2, iModel3);
    vec4 world = model * vec4(aPosition, 1.0);
    vec3 c0 = iModel0.xyz;
    vec3 c1 = iModel1.xyz;
    vec3 c2 = iModel2.xyz;
    // The cofactor matrix carries normals correctly through any scale.
    mat3 cofactor = mat3(cross(c1, c2), cross(c2, c0), cross(c0, c1));
    float det = dot(c0, cross(c1, c2));
    vNormal = cofactor * aNormal * (det < 0.0 ? -1.0 : 1.0);
#ifdef PATTERN
#if PATTERN == 4
    vec3 size = vec3(length(c0), length(c1), length(c2));
    vShapeUv = ShapeUv(aPosition * size, aNormal, size, iParams.z, iParams.w);
#endif
#endif
    vWorld = world.xyz;
    vColor = iColor;
    vGlow = iGlow;
    vParams = iParams;
    gl_Position = uViewProj * world;
}
