// A skinned body: each vertex moved by up to four bones, blended by its
// weights. A bone is three rows of its 3 × 4 matrix (model space); the
// model matrix then places the body. The vertex keeps its own colour (skin,
// cloth, a wound), multiplied by the body's look; the surface is shaded by
// mesh.frag as every other shape is.
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec4 aBones;
layout(location = 4) in vec4 aWeights;
const int kMostBones = 24;
uniform mat4 uViewProj;
uniform mat4 uModel;
uniform vec4 uBones[kMostBones * 3];
uniform vec4 uColor;
uniform vec4 uGlow;
uniform vec4 uParams;
out vec3 vNormal;
out vec3 vWorld;
out vec4 vColor;
out vec4 vGlow;
out vec4 vParams;
out vec3 vLocal;

void main() {
    vec4 p = vec4(aPosition, 1.0);
    vec4 n = vec4(aNormal, 0.0);
    vec3 position = vec3(0.0);
    vec3 normal = vec3(0.0);
    for (int i = 0; i < 4; ++i) {
        float w = aWeights[i];
        if (w <= 0.0) continue;
        int b = int(aBones[i] + 0.5) * 3;
        vec4 r0 = uBones[b];
        vec4 r1 = uBones[b + 1];
        vec4 r2 = uBones[b + 2];
        position += w * vec3(dot(r0, p), dot(r1, p), dot(r2, p));
        normal += w * vec3(dot(r0, n), dot(r1, n), dot(r2, n));
    }
    vec4 world = uModel * vec4(position, 1.0);
    // The model's scale is even, so its upper 3 × 3 carries normals.
    vNormal = mat3(uModel) * normal;
    vWorld = world.xyz;
    vLocal = aPosition;
    vColor = aColor * uColor;
    vGlow = uGlow;
    vParams = uParams;
    gl_Position = uViewProj * world;
}
