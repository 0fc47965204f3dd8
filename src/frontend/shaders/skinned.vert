// Skinned bodies, drawn instanced: each instance's model matrix, look and
// bones are read from a float texture (64 texels an instance, 32 instances
// a row: the model's four columns, colour, rim light, flags, then three
// rows of each bone's 3 × 4 matrix, model space). Each vertex is moved by
// up to four bones, blended by its weights, and keeps its own colour (skin,
// cloth, a wound) times the body's look; mesh.frag shades it as every other
// shape.
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec4 aBones;
layout(location = 4) in vec4 aWeights;
uniform mat4 uViewProj;
uniform highp sampler2D uBodies;
uniform int uFirst;
out vec3 vNormal;
out vec3 vWorld;
out vec4 vColor;
out vec4 vGlow;
out vec4 vParams;
out vec3 vLocal;
const int kTexels = 64;
const int kPerRow = 32;
const int kFirstBone = 7;

vec4 Texel(ivec2 at, int i) { return texelFetch(uBodies, ivec2(at.x + i, at.y), 0); }

void main() {
    int index = uFirst + gl_InstanceID;
    ivec2 at = ivec2((index % kPerRow) * kTexels, index / kPerRow);
    mat4 model = mat4(Texel(at, 0), Texel(at, 1), Texel(at, 2), Texel(at, 3));
    vec4 p = vec4(aPosition, 1.0);
    vec4 n = vec4(aNormal, 0.0);
    vec3 position = vec3(0.0);
    vec3 normal = vec3(0.0);
    for (int i = 0; i < 4; ++i) {
        float w = aWeights[i];
        if (w <= 0.0) continue;
        int b = kFirstBone + int(aBones[i] + 0.5) * 3;
        vec4 r0 = Texel(at, b);
        vec4 r1 = Texel(at, b + 1);
        vec4 r2 = Texel(at, b + 2);
        position += w * vec3(dot(r0, p), dot(r1, p), dot(r2, p));
        normal += w * vec3(dot(r0, n), dot(r1, n), dot(r2, n));
    }
    vec4 world = model * vec4(position, 1.0);
    // The model's scale is even, so its upper 3 × 3 carries normals.
    vNormal = mat3(model) * normal;
    vWorld = world.xyz;
    vLocal = aPosition;
    vColor = aColor * Texel(at, 4);
    vGlow = Texel(at, 5);
    vParams = Texel(at, 6);
    gl_Position = uViewProj * world;
}
