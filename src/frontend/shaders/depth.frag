// The sun's depth pass: only the depth is kept (the shadow map has no colour).
out vec4 outColor;
void main() { outColor = vec4(1.0); }
