// The sky's gradient from the haze at the horizon to the zenith.
in vec2 vNdc;
uniform vec3 uRight;
uniform vec3 uUp;
uniform vec3 uForward;
uniform vec2 uHalfExtent;
uniform vec3 uHorizon;
uniform vec3 uZenith;
out vec4 outColor;
void main() {
    vec3 dir = normalize(uForward + uRight * vNdc.x * uHalfExtent.x + uUp * vNdc.y * uHalfExtent.y);
    float t = clamp(dir.y * 2.2, 0.0, 1.0);
    outColor = vec4(mix(uHorizon, uZenith, sqrt(t)), 1.0);
}
