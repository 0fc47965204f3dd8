/*
 * Places the children from a running x that starts at padding and grows by spacing alone, so a
 * child's width never shifts its neighbours.
 */
#include "platform/ui/HorizontalLayout.h"

#include "platform/core/GameObject.h"
#include "platform/ui/RectTransform.h"

namespace zp {

void HorizontalLayout::LateUpdate() {
    GameObject* row = gameObject();
    float x = padding;
    for (std::size_t i = 0; i < row->childCount(); ++i) {
        GameObject* child = row->GetChild(i);
        auto* rect = child->GetComponent<RectTransform>();
        if (!rect) continue;
        rect->anchorMin = rect->anchorMax = {0.0f, 0.5f};
        rect->pivot = {0.0f, 0.5f};
        rect->anchoredPosition = {x, 0.0f};
        // With padding 10 and spacing 50, left edges land at 10, 60 and 110.
        x += spacing;
    }
}

}  // namespace zp
