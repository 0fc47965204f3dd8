/*
 * Builds UI elements as child objects of a given parent and returns the component the caller goes
 * on to configure. Pictures and labels get their rect from one shared placement helper, and
 * buttons and bars are composed from those two, so a single coordinate rule holds throughout. The
 * parent owns nothing special here: nesting alone decides what a position is measured from.
 */
#include "scene/UiKit.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace zp::ui {
namespace {

RectTransform* Place(GameObject* object, Vector2 centre, Vector2 size) {
    auto* rect = object->AddComponent<RectTransform>();
    // Both anchors sit on one point, so sizeDelta is the element's real size, not a margin added
    // to the parent's.
    rect->anchorMin = rect->anchorMax = {0.0f, 0.0f};
    rect->pivot = {0.5f, 0.5f};
    rect->anchoredPosition = centre;
    rect->sizeDelta = size;
    return rect;
}

}  // namespace

GameObject* Group(GameObject* parent, const std::string& name) {
    GameObject* object = parent->CreateChild(name);
    // Stretched over its parent, so children keep the coordinates they would have directly under
    // that parent.
    object->AddComponent<RectTransform>()->Stretch();
    return object;
}

Image* Picture(GameObject* parent, const std::string& name, Vector2 centre, Vector2 size, const std::string& sprite,
               Color color) {
    GameObject* object = parent->CreateChild(name);
    Place(object, centre, size);
    auto* image = object->AddComponent<Image>();
    image->sprite = Sprite{sprite};
    image->color = color;
    return image;
}

Image* NotAPressTarget(Image* image) {
    image->raycastTarget = false;
    return image;
}

Text* Label(GameObject* parent, const std::string& name, Vector2 centre, Vector2 size, const std::string& text,
            int fontSize, Color color) {
    GameObject* object = parent->CreateChild(name);
    Place(object, centre, size);
    auto* label = object->AddComponent<Text>();
    label->text = text;
    label->fontSize = fontSize;
    label->color = color;
    return label;
}

Button* MakeButton(GameObject* parent, const std::string& name, Vector2 centre, Vector2 size,
                   const std::string& caption, Color color, const std::string& sprite) {
    Image* image = Picture(parent, name, centre, size, sprite, color);
    auto* button = image->gameObject()->AddComponent<Button>();
    button->targetGraphic = image;
    // An empty caption creates no "Text" child, so code looking it up must accept null.
    if (!caption.empty()) {
        // The child's origin is the button's bottom-left corner, hence half the size to centre it.
        // The font size truncates: a height of 72 gives 28.8, so 28.
        Label(image->gameObject(), "Text", {size.x / 2, size.y / 2}, size, caption, static_cast<int>(size.y * 0.4f));
    }
    return button;
}

Slider* Bar(GameObject* parent, const std::string& name, Vector2 centre, Vector2 size, Color background,
            Color fill) {
    Image* back = Picture(parent, name, centre, size, "bar", background);
    // Neither image takes presses, so a bar never blocks what lies below.
    back->raycastTarget = false;
    Image* fillImage = Picture(back->gameObject(), "Fill", {size.x / 2, size.y / 2}, size, "bar", fill);
    fillImage->raycastTarget = false;
    fillImage->fillMethod = Image::FillMethod::Horizontal;
    auto* slider = back->gameObject()->AddComponent<Slider>();
    slider->fillRect = fillImage;
    return slider;
}

}  // namespace zp::ui
