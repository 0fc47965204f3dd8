// The canvases: quads in canvas units (1920×1080) with their shape and style.
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aLocal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
layout(location = 4) in vec4 aShape;
layout(location = 5) in vec4 aStyle;
layout(location = 6) in vec4 aFill;
uniform vec2 uCanvas;
out vec2 vLocal;
out vec2 vUv;
out vec4 vColor;
out vec4 vShape;
out vec4 vStyle;
out vec4 vFill;
void main() {
    vLocal = aLocal;
    vUv = aUv;
    vColor = aColor;
    vShape = aShape;
    vStyle = aStyle;
    vFill = aFill;
    gl_Position = vec4(aPosition / uCanvas * 2.0 - 1.0, 0.0, 1.0);
}
