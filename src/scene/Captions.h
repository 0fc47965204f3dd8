#pragma once

#include <string>

namespace zp {

class GameObject;
class Button;
class Text;

// Puts the interface's fixed captions into both languages: each gets an
// AutomaticChangeLanguageText with its Chinese text and, as its English
// text, the one it was built with. `canvas` is the object that holds the
// hub (its captions are found by their paths below it).
void TranslateCaptions(GameObject* canvas);

// One caption: the English text is the label's own.
void Translate(Text* label, const std::string& cnText);
// A button's caption (its "Text" child), if it has one.
void TranslateButton(Button* button, const std::string& cnText);

}  // namespace zp
