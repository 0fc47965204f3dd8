/*
 * Turns a scene's canvases into one list of quads and draws it with a single indexed call. Draw
 * walks the canvases depth first through Visit, which sends images to DrawImage and texts to
 * DrawText; both end in Quad, which clips and appends the vertices. Depth testing is off, so
 * vertex order is layer order, and the immediate labels go in last to lie on top. Layout is in
 * canvas units with y growing upwards, while glyphs are measured in window pixels and converted
 * through scale_. Init must succeed before Draw, with the GL context current for both.
 */
#include "frontend/UiRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <iostream>

#include "frontend/Letterbox.h"
#include "frontend/ShaderPrograms.h"
#include "platform/ui/Font.h"
#include "platform/ui/ImmediateGui.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/render/Material.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace zp {
namespace {

// 65536 quads need 262144 vertices, more than a 16-bit index can address, hence the 32-bit index
// list.
constexpr int kMaxQuads = 1 << 16;

// Replaces `out` with the code points of `text` and returns their number. A stray continuation
// byte, or a lead byte whose sequence would run past the end, becomes U+FFFD and uses up one byte,
// so the loop moves on whatever the input.
std::size_t DecodeUtf8(const std::string& text, std::vector<char32_t>& out) {
    out.clear();
    std::size_t i = 0;
    while (i < text.size()) {
        const auto c = static_cast<unsigned char>(text[i]);
        char32_t cp = 0xFFFD;
        std::size_t length = 1;
        if (c < 0x80) {
            cp = c;
        } else if ((c >> 5) == 0x6 && i + 1 < text.size()) {
            cp = ((c & 0x1Fu) << 6) | (static_cast<unsigned char>(text[i + 1]) & 0x3Fu);
            length = 2;
        } else if ((c >> 4) == 0xE && i + 2 < text.size()) {
            // Four bits of the lead byte, then six of each following one: E4 BD A0 gives 0x4000 |
            // 0xF40 | 0x20 = 0x4F60.
            cp = ((c & 0x0Fu) << 12) | ((static_cast<unsigned char>(text[i + 1]) & 0x3Fu) << 6) |
                 (static_cast<unsigned char>(text[i + 2]) & 0x3Fu);
            length = 3;
        } else if ((c >> 3) == 0x1E && i + 3 < text.size()) {
            cp = ((c & 0x07u) << 18) | ((static_cast<unsigned char>(text[i + 1]) & 0x3Fu) << 12) |
                 ((static_cast<unsigned char>(text[i + 2]) & 0x3Fu) << 6) |
                 (static_cast<unsigned char>(text[i + 3]) & 0x3Fu);
            length = 4;
        }
        out.push_back(cp);
        i += length;
    }
    return out.size();
}

// Chinese and Japanese text breaks between any two characters.
bool BreaksAnywhere(char32_t c) { return c >= 0x2E80 && c < 0xFF00; }

// Takes the mean of the channels at 60 % and keeps the alpha: (1, 0.5, 0) becomes 0.3 in all
// three.
Color Greyed(Color c) {
    const float grey = (c.r + c.g + c.b) / 3.0f;
    return {grey * 0.6f, grey * 0.6f, grey * 0.6f, c.a};
}

// Looks at direct children only; an inactive child, a disabled Text or an empty string does not
// count. DrawImage drops a sprite's symbol layers when this holds.
bool HasCaption(const GameObject& object) {
    for (std::size_t i = 0; i < object.childCount(); ++i) {
        const GameObject* child = object.GetChild(i);
        if (!child->activeSelf()) continue;
        if (const Text* text = child->GetComponent<Text>()) {
            if (text->enabled() && !text->text.empty()) return true;
        }
    }
    return false;
}

}  // namespace

UiRenderer::UiRenderer() = default;

// The GL context must still be current here. Names still 0, after an Init that failed early or
// never ran, are ignored by GL.
UiRenderer::~UiRenderer() {
    glDeleteVertexArrays(1, &vao_);
    glDeleteBuffers(1, &vbo_);
    glDeleteBuffers(1, &ibo_);
}

// Returns false with `error` set when the program, the sprites or the GL objects fail. The program
// has to be built before its uniforms can be set at the end.
bool UiRenderer::Init(std::string& error) {
    if (!BuildProgram("canvas", program_, error)) return false;
    if (!sprites_.Init(error)) return false;
    std::string fontError;
    // Missing system fonts do not stop the renderer: DrawText then skips the glyph atlas, while
    // texts with a bitmap font still draw.
    fontsReady_ = glyphs_.Init(fontError);
    if (!fontsReady_) std::cerr << "zpost: " << fontError << "\n";

    glGenVertexArrays(1, &vao_);
    // Bound before the buffers are set up, because the vertex array records the attribute pointers
    // and the index buffer binding; Draw later binds just this object to get them back.
    glBindVertexArray(vao_);
    glGenBuffers(1, &vbo_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    const GLsizei stride = sizeof(Vertex);
    // Entry i of both lists describes attribute i, so a change to Vertex has to be made in
    // `offsets`, in `sizes` and in the loop's count together. The sizes add up to 22 floats, a
    // stride of 88 bytes.
    const std::size_t offsets[] = {offsetof(Vertex, position), offsetof(Vertex, local), offsetof(Vertex, uv),
                                   offsetof(Vertex, color),    offsetof(Vertex, shape), offsetof(Vertex, style),
                                   offsetof(Vertex, fill)};
    const GLint sizes[] = {2, 2, 2, 4, 4, 4, 4};
    for (GLuint i = 0; i < 7; ++i) {
        glEnableVertexAttribArray(i);
        glVertexAttribPointer(i, sizes[i], GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsets[i]));
    }
    // One index list serves every quad.
    std::vector<std::uint32_t> indices;
    indices.reserve(static_cast<std::size_t>(kMaxQuads) * 6);
    for (std::uint32_t q = 0; q < static_cast<std::uint32_t>(kMaxQuads); ++q) {
        const std::uint32_t b = q * 4;
        // Two triangles over the four corners in the order Quad appends them: quad 1 gets 4, 5, 6
        // and 4, 6, 7.
        indices.insert(indices.end(), {b, b + 1, b + 2, b, b + 2, b + 3});
    }
    glGenBuffers(1, &ibo_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)),
                 indices.data(), GL_STATIC_DRAW);
    // Quad and Draw both limit themselves to this count, so no index is read past the list.
    indexQuads_ = kMaxQuads;
    // Unbound so that later buffer or attribute calls elsewhere cannot change this vertex array.
    glBindVertexArray(0);
    vertices_.reserve(4096);
    program_.Use();
    // Texture units, matching the glActiveTexture calls in Draw: 0 glyphs, 1 sprites, 2 bitmap
    // font sheets. glUniform1i acts on the program in use, so Use comes first.
    glUniform1i(program_.Uniform("uGlyphs"), 0);
    glUniform1i(program_.Uniform("uSprites"), 1);
    glUniform1i(program_.Uniform("uSheets"), 2);
    immediateLabel_ = std::make_unique<Text>();
    immediateLabel_->alignment = TextAnchor::UpperLeft;
    // GL holds an error until it is read, so one check here covers the calls above.
    if (glGetError() != GL_NO_ERROR) {
        error = "OpenGL error while setting up the UI renderer";
        return false;
    }
    return true;
}

// Builds the whole frame's vertices first and touches the GL buffers afterwards. scale_ is set
// before the walk because text sizes and the padding of soft shapes depend on it.
void UiRenderer::Draw(const Scene& scene, const Letterbox& box) {
    stats_ = Stats{};
    // A scale of zero or less becomes 1, which keeps the divisions by scale_ finite.
    scale_ = box.scale > 0 ? box.scale : 1.0f;
    vertices_.clear();
    // Holds raw pointers into the scene, so it must not carry over from the last frame.
    greyed_.clear();
    glyphs_.BeginFrame();

    fonts_ = FontLibrary::Find(scene);
    Canvas::CollectInDrawOrder(scene, canvases_);
    for (Canvas* canvas : canvases_) Visit(*canvas->gameObject(), true);
    DrawImmediateLabels(scene);
    // The pointer belongs to the scene and is valid for this walk alone; DrawText takes null as no
    // bitmap fonts.
    fonts_ = nullptr;
    if (vertices_.empty()) return;

    const std::size_t quads = std::min(vertices_.size() / 4, indexQuads_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    const std::size_t bytes = vertices_.size() * sizeof(Vertex);
    // Grows to one and a half times the need, at least 256 KiB, so a slowly growing UI does not
    // resize every frame: 4000 quads take 1408000 bytes and reserve 2112000.
    if (bytes > vboCapacity_) vboCapacity_ = std::max<std::size_t>(bytes * 3 / 2, 256 * 1024);
    // Passing null asks for fresh storage of the same size, so the driver need not wait for a
    // previous draw that still reads the old contents.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vboCapacity_), nullptr, GL_STREAM_DRAW);
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), vertices_.data());

    program_.Use();
    glUniform2f(program_.Uniform("uCanvas"), kCanvasSize.x, kCanvasSize.y);
    // The size of one window pixel in canvas units: 2 at a scale of 0.5.
    glUniform1f(program_.Uniform("uPixel"), 1.0f / scale_);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, glyphs_.texture());
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, sprites_.texture());
    glActiveTexture(GL_TEXTURE2);
    glBindTexture(GL_TEXTURE_2D, sheets_.texture());
    glActiveTexture(GL_TEXTURE0);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Alpha takes the source at full weight, so a half-transparent quad over an opaque pixel
    // leaves 0.5 + 1 × 0.5 = 1. With the colour's factors it would leave 0.75 and make the target
    // partly transparent.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(quads * 6), GL_UNSIGNED_INT, nullptr);
    glDisable(GL_BLEND);
    glBindVertexArray(0);
    stats_.quads = static_cast<int>(quads);
}

// Draws a node before its children, so children lie over their parents. `isCanvas` is true just
// for the roots Draw passes in; it lets them past the nested canvas test, and an Image or Text on
// the root itself is not drawn.
void UiRenderer::Visit(const GameObject& object, bool isCanvas) {
    if (object.destroyed() || !object.activeSelf()) return;
    // A canvas below another one is a layer of its own, drawn in its turn.
    if (!isCanvas && object.GetComponent<Canvas>()) return;

    if (const Button* button = object.GetComponent<Button>()) {
        if (!button->interactable) {
            // Noted before this node's image and children are drawn, so a target on the button
            // itself or below it is found in the list when its turn comes.
            if (const Image* target = button->targetGraphic.Get()) greyed_.push_back(target);
        }
    }
    const RectTransform* rect = object.GetComponent<RectTransform>();
    if (rect && !isCanvas) {
        const Rect area = rect->WorldRect();
        if (const Image* image = object.GetComponent<Image>(); image && image->IsActiveAndEnabled()) {
            Color color = image->color;
            if (std::find(greyed_.begin(), greyed_.end(), image) != greyed_.end()) color = Greyed(color);
            if (color.a > 0.002f) DrawImage(*image, object, area, color);
        }
        if (const Text* text = object.GetComponent<Text>(); text && text->IsActiveAndEnabled()) {
            DrawText(*text, area, rect->WorldScale());
        }
    }
    for (std::size_t i = 0; i < object.childCount(); ++i) Visit(*object.GetChild(i), false);
}

// Draws the layers of the image's sprite in list order, later ones on top. The guide mask material
// is handled first, since it replaces the sprite and ignores the fill.
void UiRenderer::DrawImage(const Image& image, const GameObject& object, Rect rect, Color color) {
    if (rect.width <= 0 || rect.height <= 0) return;
    if (image.material && image.material->shader == "GuideMask") {
        DrawGuideMask(*image.material, rect, color);
        return;
    }
    // An empty fill has to stop here: a radial one is not cut by a clip rect, so its quads would
    // still be appended.
    if (image.fillMethod != Image::FillMethod::None && image.fillAmount() <= 0.0f) return;
    const SpriteLook& look = sprites_.Look(image.sprite.name);
    bool captionChecked = false, caption = false;
    for (const SpriteLayer& layer : look.layers) {
        if (layer.symbol) {
            // Looked up at most once per image, and not at all for a sprite without symbol layers.
            if (!captionChecked) caption = HasCaption(object);
            captionChecked = true;
            if (caption) continue;
        }
        DrawLayer(layer, image, rect, color);
    }
}

// Appends one quad over the whole rect with a round hole in it. `_Slider` is the hole's diameter,
// with negative values counted as zero.
void UiRenderer::DrawGuideMask(const Material& material, Rect rect, Color color) {
    constexpr float kSoftEdge = 14.0f;
    const Vector4 centre = material.GetVector("_Center");
    const float radius = std::max(0.0f, material.GetFloat("_Slider")) / 2.0f;
    // For this kind the style slots carry the hole's centre, radius and soft edge instead of a
    // layer's border and gradient. The centre is made relative to the rect: 400 in a rect starting
    // at 100 becomes 300.
    const float style[4] = {centre.x - rect.x, centre.y - rect.y, radius, kSoftEdge};
    const float fill[4] = {0, 1, 0, 0};
    Quad(Kind::Hole, rect, {}, color, 0, style, fill, {-1e9f, -1e9f, 2e9f, 2e9f});
}

// Places a layer in three steps whose order matters: fit to the aspect, shrink by the inset, then
// shift by the offset. In a 200 × 100 rect, aspect 1 gives a centred 100 × 100 area starting 50
// in, and an inset of 0.1 shrinks that to 80 × 80.
void UiRenderer::DrawLayer(const SpriteLayer& layer, const Image& image, Rect rect, Color color) {
    Rect area = rect;
    if (layer.aspect > 0) {
        // Centred at its own shape inside the rect.
        float w = rect.width, h = rect.height;
        if (w / h > layer.aspect) {
            w = h * layer.aspect;
        } else {
            h = w / layer.aspect;
        }
        area = {rect.x + (rect.width - w) / 2, rect.y + (rect.height - h) / 2, w, h};
    }
    if (layer.inset > 0) {
        // A fraction of the shorter side, taken off all four edges, so the margin is even on both
        // axes.
        const float d = std::min(area.width, area.height) * layer.inset;
        area = {area.x + d, area.y + d, area.width - 2 * d, area.height - 2 * d};
    }
    area.x += layer.offset.x;
    area.y += layer.offset.y;

    // An untinted layer keeps its own colour but still fades with the image's alpha.
    Color c = layer.tinted ? Color{layer.color.r * color.r, layer.color.g * color.g, layer.color.b * color.b,
                                   layer.color.a * color.a}
                           : Color{layer.color.r, layer.color.g, layer.color.b, layer.color.a * color.a};
    // The fill cuts the element's rect, whatever the layer's shape.
    Rect clip = rect;
    // First slot 1 marks a radial fill and the second holds its amount; 0 and 1 mean uncut.
    float fill[4] = {0, 1, 0, 0};
    const float amount = image.fillAmount();
    switch (image.fillMethod) {
        // Keeps the left part, as the vertical fill keeps the bottom: a 200 wide rect at 0.25 is
        // cut to its first 50. The clip starts from the element's rect, so any soft spill outside
        // it is cut as well.
        case Image::FillMethod::Horizontal: clip.width = rect.width * amount; break;
        case Image::FillMethod::Vertical: clip.height = rect.height * amount; break;
        // A sector cannot be cut with a rect, so the amount travels in the vertices and the clip
        // is opened wide.
        case Image::FillMethod::Radial360:
            fill[0] = 1;
            fill[1] = amount;
            clip = {-1e9f, -1e9f, 2e9f, 2e9f};
            break;
        case Image::FillMethod::None: clip = {-1e9f, -1e9f, 2e9f, 2e9f}; break;
    }
    const float style[4] = {layer.border, layer.gradient, layer.softness, layer.thickness};
    // A fraction of the shorter side: 0.25 on an 80 × 80 area is a radius of 20.
    const float radius = layer.radius * std::min(area.width, area.height);
    switch (layer.kind) {
        case SpriteLayer::Kind::Solid: Quad(Kind::Solid, area, {}, c, 0, style, fill, clip); break;
        case SpriteLayer::Kind::RoundRect: Quad(Kind::RoundRect, area, {}, c, radius, style, fill, clip); break;
        case SpriteLayer::Kind::Ring: Quad(Kind::Ring, area, {}, c, radius, style, fill, clip); break;
        case SpriteLayer::Kind::Picture: Quad(Kind::Picture, area, layer.uv, c, 0, style, fill, clip); break;
    }
}

// Appends four vertices for `area`, cut to `clip`. Quads beyond the index list are dropped, and so
// are those with nothing left after the cut.
void UiRenderer::Quad(Kind kind, Rect area, Rect uv, Color color, float radius, const float style[4],
                      const float fill[4], Rect clip) {
    if (vertices_.size() / 4 >= indexQuads_) return;
    // Soft shapes spill past their rect; leave them room.
    const bool sdf = kind == Kind::RoundRect || kind == Kind::Ring;
    // style[2] is the softness for these two kinds; one window pixel is added for the edge.
    // Softness 4 at a scale of 0.5 gives 4 + 2 = 6 canvas units on each side.
    const float pad = sdf ? style[2] + 1.0f / scale_ : 0.0f;
    float x0 = area.x - pad, y0 = area.y - pad, x1 = area.x + area.width + pad, y1 = area.y + area.height + pad;
    // Cut after padding, so the clip also limits the spill.
    x0 = std::max(x0, clip.x);
    y0 = std::max(y0, clip.y);
    x1 = std::min(x1, clip.x + clip.width);
    y1 = std::min(y1, clip.y + clip.height);
    if (x1 <= x0 || y1 <= y0) return;
    const auto corner = [&](float x, float y) {
        Vertex v;
        v.position[0] = x;
        v.position[1] = y;
        // Measured from the uncut area, not from the quad's own corner, so cutting reveals part of
        // a shape or picture instead of squeezing it. A 100 wide area cut to 25 gets s = 0.25 at
        // its right edge and shows the first quarter of its uv.
        v.local[0] = x - area.x;
        v.local[1] = y - area.y;
        const float s = area.width > 0 ? (x - area.x) / area.width : 0.0f;
        const float t = area.height > 0 ? (y - area.y) / area.height : 0.0f;
        v.uv[0] = uv.x + uv.width * s;
        v.uv[1] = uv.y + uv.height * t;
        v.color[0] = color.r;
        v.color[1] = color.g;
        v.color[2] = color.b;
        v.color[3] = color.a;
        // Carried per vertex, which is what lets different kinds share one draw call.
        v.shape[0] = static_cast<float>(static_cast<int>(kind));
        v.shape[1] = radius;
        v.shape[2] = area.width;
        v.shape[3] = area.height;
        for (int i = 0; i < 4; ++i) {
            v.style[i] = style[i];
            v.fill[i] = fill[i];
        }
        vertices_.push_back(v);
    };
    // Bottom left, bottom right, top right, top left: the order the index list in Init is built
    // for.
    corner(x0, y0);
    corner(x1, y0);
    corner(x1, y1);
    corner(x0, y1);
}

// Tries the named bitmap font first and falls back to the glyph atlas when the font is unknown,
// has no characters or its sheet finds no place. The atlas path breaks the text into lines_, finds
// the block's top from the alignment, then appends a shadow pass and a text pass.
void UiRenderer::DrawText(const Text& text, Rect rect, Vector2 scale) {
    if (!text.font.empty() && fonts_ && !text.text.empty()) {
        const Font* font = fonts_->Find(text.font);
        if (font && !font->characterInfo().empty()) {
            if (const Rect* sheet = sheets_.Place(*font)) {
                DrawBitmapText(text, *font, *sheet, rect, scale);
                return;
            }
        }
    }
    if (text.text.empty() || !fontsReady_ || text.color.a <= 0.002f) return;
    const float size = static_cast<float>(text.fontSize) * std::fabs(scale.y);
    // Glyphs are requested at their size on the window, so they are not resampled: font size 24 at
    // a scale of 0.5 asks for 12 pixels. The clamp holds the request between 4 and 300.
    const int pixels = std::clamp(static_cast<int>(std::lround(size * scale_)), 4, 300);
    if (size < 1.0f) return;
    const float toCanvas = 1.0f / scale_;
    const GlyphAtlas::Metrics metrics = glyphs_.MetricsAt(pixels);
    DecodeUtf8(text.text, codepoints_);
    ++stats_.texts;

    // Lines: at new lines, and where a word would run past the rect.
    lines_.clear();
    // Wrapping is done in window pixels, the unit of the glyph advances.
    const float maxWidth = rect.width * scale_;
    // Indices into codepoints_. widthAtBreak is the line's width up to lastBreak, without the
    // character there.
    std::size_t begin = 0, lastBreak = std::string::npos;
    float width = 0, widthAtBreak = 0;
    for (std::size_t i = 0; i < codepoints_.size(); ++i) {
        const char32_t c = codepoints_[i];
        if (c == '\n') {
            // The newline belongs to no line. One at the very end still leaves an empty last line,
            // which counts towards the block's height.
            lines_.push_back({begin, i, width});
            begin = i + 1;
            width = 0;
            lastBreak = std::string::npos;
            continue;
        }
        if (BreaksAnywhere(c) && i > begin) {
            // The break lies before this character, which would itself start the next line.
            lastBreak = i;
            widthAtBreak = width;
        }
        const GlyphAtlas::Glyph* g = glyphs_.Find(c, pixels);
        const float advance = g ? static_cast<float>(g->advance) : 0.0f;
        // A space never forces a wrap; it may hang past the edge. With advances of 10 and a width
        // of 40, "ab cd" overflows at "d": the line "ab" of width 20 is stored, begin moves to
        // "c", and the last line ends at width 20. A word without a break in it runs past the
        // rect.
        if (width + advance > maxWidth && i > begin && c != ' ') {
            if (lastBreak != std::string::npos && lastBreak > begin) {
                const bool space = codepoints_[lastBreak] == ' ';
                lines_.push_back({begin, lastBreak, widthAtBreak});
                // A space at the break is swallowed; any other character there opens the new line.
                begin = space ? lastBreak + 1 : lastBreak;
                // Measure again what moved to the new line.
                width = 0;
                for (std::size_t k = begin; k < i; ++k) {
                    const GlyphAtlas::Glyph* m = glyphs_.Find(codepoints_[k], pixels);
                    width += m ? static_cast<float>(m->advance) : 0.0f;
                }
                lastBreak = std::string::npos;
            } else if (BreaksAnywhere(c)) {
                lines_.push_back({begin, i, width});
                begin = i;
                width = 0;
            }
        }
        if (c == ' ') {
            // Recorded after the overflow test and before the advance is added, so the stored
            // width leaves the space out and centred or right-aligned lines sit true.
            lastBreak = i;
            widthAtBreak = width;
        }
        width += advance;
    }
    // Always appended, so lines_ is not empty and the size() - 1 below cannot wrap around.
    lines_.push_back({begin, codepoints_.size(), width});

    const float lineHeight = static_cast<float>(metrics.lineSkip) * toCanvas;
    // Line skips between the lines plus the height of one: three lines with a skip of 20 and a
    // height of 18 make 58.
    const float blockHeight = lineHeight * static_cast<float>(lines_.size() - 1) +
                              static_cast<float>(metrics.height) * toCanvas;
    float top = 0;
    switch (text.alignment) {
        case TextAnchor::UpperLeft:
        case TextAnchor::UpperCenter:
        case TextAnchor::UpperRight: top = rect.y + rect.height; break;
        case TextAnchor::MiddleLeft:
        case TextAnchor::MiddleCenter:
        case TextAnchor::MiddleRight: top = rect.y + rect.height / 2 + blockHeight / 2; break;
        case TextAnchor::LowerLeft:
        case TextAnchor::LowerCenter:
        case TextAnchor::LowerRight: top = rect.y + blockHeight; break;
    }
    // Relies on TextAnchor listing left, centre and right in turn for each row.
    const int column = static_cast<int>(text.alignment) % 3;  // left, centre, right
    const float shadowOffset = std::max(1.0f, size / 24.0f);
    const float noStyle[4] = {0, 0, 0, 0};
    const float noFill[4] = {0, 1, 0, 0};
    const Rect open{-1e9f, -1e9f, 2e9f, 2e9f};
    const Color shadow{0, 0, 0, 0.45f * text.color.a};

    // The whole shadow goes first, so the shadow of one glyph cannot darken its neighbour's face.
    for (int pass = 0; pass < 2; ++pass) {
        const Color color = pass == 0 ? shadow : text.color;
        // Right and down, as y grows upwards.
        const Vector2 shift = pass == 0 ? Vector2{shadowOffset, -shadowOffset} : Vector2{};
        float lineTop = top;
        for (const Line& line : lines_) {
            const float lineWidth = line.width * toCanvas;
            float x = rect.x;
            if (column == 1) x = rect.x + (rect.width - lineWidth) / 2;
            if (column == 2) x = rect.x + rect.width - lineWidth;
            // Whole window pixels keep glyphs crisp.
            float pen = std::round((x + shift.x) * scale_);
            const float lineTopPixels = std::round((lineTop + shift.y) * scale_);
            for (std::size_t i = line.begin; i < line.end; ++i) {
                const GlyphAtlas::Glyph* g = glyphs_.Find(codepoints_[i], pixels);
                if (!g) continue;
                // A glyph without a picture, such as a space, only moves the pen.
                if (g->width > 0) {
                    const float gx = (pen + static_cast<float>(g->left)) * toCanvas;
                    // g->top counts downwards from the line's top. Quad wants the bottom edge,
                    // hence gyTop - gh, and v0 lands on that edge.
                    const float gyTop = (lineTopPixels - static_cast<float>(g->top)) * toCanvas;
                    const float gh = static_cast<float>(g->height) * toCanvas;
                    const float gw = static_cast<float>(g->width) * toCanvas;
                    Quad(Kind::Glyph, {gx, gyTop - gh, gw, gh}, {g->u0, g->v0, g->u1 - g->u0, g->v1 - g->v0}, color, 0,
                         noStyle, noFill, open);
                }
                pen += static_cast<float>(g->advance);
            }
            lineTop -= lineHeight;
        }
    }
}

// Measures the advances and the ink's extents first, then places the glyphs. Wrapping, the shadow
// and fontSize play no part here. `sheet` is the place of the font's picture in the shared sheet
// texture, in texture coordinates.
void UiRenderer::DrawBitmapText(const Text& text, const Font& font, Rect sheet, Rect rect, Vector2 scale) {
    if (text.color.a <= 0.002f) return;
    DecodeUtf8(text.text, codepoints_);
    ++stats_.texts;
    // One line at the font's own pixel size, scaled with the element.
    const float sx = std::fabs(scale.x), sy = std::fabs(scale.y);
    float width = 0;
    int top = 0, bottom = 0;
    bool ink = false;
    for (char32_t c : codepoints_) {
        const CharacterInfo* g = font.Find(c);
        if (!g) continue;
        width += static_cast<float>(g->advance);
        if (g->glyphWidth == 0 || g->glyphHeight == 0) continue;
        // The first glyph with ink sets both extents outright. Starting from 0 would be wrong for
        // extents that are all negative, such as -25 to -5, whose top would stay 0.
        top = ink ? std::max(top, g->maxY) : g->maxY;
        bottom = ink ? std::min(bottom, g->minY) : g->minY;
        ink = true;
    }
    if (!ink) return;
    const int column = static_cast<int>(text.alignment) % 3;  // left, centre, right
    const int row = static_cast<int>(text.alignment) / 3;     // upper, middle, lower
    float pen = rect.x;
    if (column == 1) pen = rect.x + (rect.width - width * sx) / 2;
    if (column == 2) pen = rect.x + rect.width - width * sx;
    // The glyphs' extents count from the line's top: place their ink in the rect.
    const float inkTop = static_cast<float>(top) * sy, inkBottom = static_cast<float>(bottom) * sy;
    // Puts the middle of the ink on the middle of the rect. In a rect from 0 to 100 with ink from
    // -25 to -5, lineTop is 50 + 10 + 5 = 65 and the ink spans 40 to 60.
    float lineTop = rect.y + rect.height / 2 + (inkTop - inkBottom) / 2 - inkTop;
    if (row == 0) lineTop = rect.y + rect.height - inkTop;
    if (row == 2) lineTop = rect.y - inkBottom;

    const float noStyle[4] = {0, 0, 0, 0};
    const float noFill[4] = {0, 1, 0, 0};
    const Rect open{-1e9f, -1e9f, 2e9f, 2e9f};
    for (char32_t c : codepoints_) {
        const CharacterInfo* g = font.Find(c);
        if (!g) continue;
        if (g->glyphWidth != 0 && g->glyphHeight != 0) {
            const Rect area{pen + static_cast<float>(g->minX) * sx, lineTop + static_cast<float>(g->minY) * sy,
                            static_cast<float>(g->maxX - g->minX) * sx, static_cast<float>(g->maxY - g->minY) * sy};
            // The glyph's corners are fractions of its own sheet, mapped here into the shared
            // texture: 0.2 in a sheet at 0.5 with width 0.25 becomes 0.55.
            const Rect uv{sheet.x + g->bottomLeft.x * sheet.width, sheet.y + g->bottomLeft.y * sheet.height,
                          (g->topRight.x - g->bottomLeft.x) * sheet.width,
                          (g->topRight.y - g->bottomLeft.y) * sheet.height};
            Quad(Kind::SheetGlyph, area, uv, text.color, 0, noStyle, noFill, open);
        }
        pen += static_cast<float>(g->advance) * sx;
    }
}

// Runs after the canvases so its quads come last. The one Text made in Init is refilled for each
// label and sent through DrawText.
void UiRenderer::DrawImmediateLabels(const Scene& scene) {
    const ImmediateGui* gui = ImmediateGui::Find(scene);
    if (!gui || !immediateLabel_) return;
    // Down from the top-left corner, one line each.
    constexpr float kMargin = 8.0f;
    float top = kCanvasSize.y - kMargin;
    for (const ImmediateGui::Label& label : gui->labels()) {
        const float height = static_cast<float>(label.fontSize) * 1.25f;
        immediateLabel_->text.assign(label.text);
        immediateLabel_->color = label.color;
        immediateLabel_->fontSize = label.fontSize;
        DrawText(*immediateLabel_, {kMargin, top - height, kCanvasSize.x - 2 * kMargin, height}, {1.0f, 1.0f});
        top -= height;
    }
}

}  // namespace zp
