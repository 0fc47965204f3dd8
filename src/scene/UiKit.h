#pragma once

#include <string>

#include "platform/core/Math.h"

namespace zp {

class Button;
class GameObject;
class Image;
class Slider;
class Text;

// Small builders for the UI content: every element is a scene object with a
// RectTransform on the 1920×1080 canvas (origin bottom-left). Positions are
// the element's centre in the parent's rect, measured from the parent's
// bottom-left corner.
namespace ui {

// A transparent full-size container.
GameObject* Group(GameObject* parent, const std::string& name);
// A picture: a named sprite tinted with `color`.
Image* Picture(GameObject* parent, const std::string& name, Vector2 centre, Vector2 size, const std::string& sprite,
               Color color);
// Makes a picture no press target: a finger goes through it to what lies below.
Image* NotAPressTarget(Image* image);
Text* Label(GameObject* parent, const std::string& name, Vector2 centre, Vector2 size, const std::string& text,
            int fontSize, Color color = Color::White());
// A button with a picture and a caption child named "Text".
Button* MakeButton(GameObject* parent, const std::string& name, Vector2 centre, Vector2 size,
                   const std::string& caption, Color color, const std::string& sprite = "button");
// A bar: a background picture and a horizontal fill child "Fill".
Slider* Bar(GameObject* parent, const std::string& name, Vector2 centre, Vector2 size, Color background,
            Color fill);

// Colours of the interface.
inline constexpr Color kPanel{0.09f, 0.11f, 0.14f, 0.92f};
inline constexpr Color kAccent{0.95f, 0.62f, 0.12f, 1.0f};
inline constexpr Color kGreen{0.22f, 0.68f, 0.30f, 1.0f};
inline constexpr Color kRed{0.80f, 0.18f, 0.16f, 1.0f};
inline constexpr Color kViolet{0.55f, 0.25f, 0.80f, 1.0f};
inline constexpr Color kGrey{0.35f, 0.37f, 0.40f, 1.0f};
inline constexpr Color kDim{0.0f, 0.0f, 0.0f, 0.6f};

}  // namespace ui
}  // namespace zp
