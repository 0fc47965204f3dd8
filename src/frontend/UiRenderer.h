#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "frontend/GLApi.h"

#include "frontend/FontSheets.h"
#include "frontend/GlProgram.h"
#include "frontend/GlyphAtlas.h"
#include "frontend/SpriteBook.h"
#include "platform/core/Math.h"

namespace zp {

class Button;
class Canvas;
class Font;
class FontLibrary;
class GameObject;
class Image;
class Material;
class Scene;
class Text;
struct Letterbox;
struct SpriteLayer;

// Draws the canvases in their drawing order onto the letterboxed 1920×1080
// canvas: images as their sprites' looks (SpriteBook) tinted by their colour
// and cut by their fill, texts through the glyph atlas, word-wrapped inside
// their rects, or with the bitmap font they name (from its sheet, on one
// line). Buttons that are not interactable show their graphic greyed.
// Then the labels of the immediate-mode pass, over everything.
// Everything goes into one vertex buffer and one draw call.
class UiRenderer {
public:
    struct Stats {
        int quads = 0;
        int texts = 0;
    };

    UiRenderer();
    ~UiRenderer();
    UiRenderer(const UiRenderer&) = delete;
    UiRenderer& operator=(const UiRenderer&) = delete;

    bool Init(std::string& error);
    // Where weapon pictures learn a weapon's kind.
    void SetWeaponKinds(std::function<WeaponType(int)> kinds) { sprites_.weaponKind = std::move(kinds); }
    // Draws into the current viewport, which must be the letterbox.
    void Draw(const Scene& scene, const Letterbox& box);
    const Stats& stats() const { return stats_; }

private:
    struct Vertex {
        float position[2];
        float local[2];   // canvas pixels inside the shape, from its bottom-left
        float uv[2];
        float color[4];
        float shape[4];   // kind, corner radius, width, height
        float style[4];   // border, gradient, softness, ring thickness
        float fill[4];    // radial, amount
    };
    enum class Kind { Glyph = 0, RoundRect = 1, Ring = 2, Picture = 3, Solid = 4, SheetGlyph = 5, Hole = 6 };

    void Visit(const GameObject& object, bool isCanvas);
    void DrawImage(const Image& image, const GameObject& object, Rect rect, Color color);
    void DrawGuideMask(const Material& material, Rect rect, Color color);
    void DrawLayer(const SpriteLayer& layer, const Image& image, Rect rect, Color color);
    void DrawText(const Text& text, Rect rect, Vector2 scale);
    void DrawBitmapText(const Text& text, const Font& font, Rect sheet, Rect rect, Vector2 scale);
    void DrawImmediateLabels(const Scene& scene);
    void Quad(Kind kind, Rect area, Rect uv, Color color, float radius, const float style[4], const float fill[4],
              Rect clip);

    GlProgram program_;
    GLuint vao_ = 0, vbo_ = 0, ibo_ = 0;
    std::size_t vboCapacity_ = 0;
    std::size_t indexQuads_ = 0;
    GlyphAtlas glyphs_;
    SpriteBook sprites_;
    FontSheets sheets_;
    const FontLibrary* fonts_ = nullptr;  // the scene's, while drawing
    std::unique_ptr<Text> immediateLabel_;  // each immediate-mode label in turn
    bool fontsReady_ = false;

    std::vector<Vertex> vertices_;
    std::vector<const Image*> greyed_;
    std::vector<Canvas*> canvases_;
    std::vector<char32_t> codepoints_;
    struct Line {
        std::size_t begin, end;
        float width;
    };
    std::vector<Line> lines_;
    float scale_ = 1.0f;  // window pixels per canvas pixel
    Stats stats_;
};

}  // namespace zp
