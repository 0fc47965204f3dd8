#include "platform/ui/Canvas.h"

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"

namespace zp {

void Canvas::CollectInDrawOrder(const Scene& scene, std::vector<Canvas*>& out) {
    out.clear();
    for (std::size_t i = 0; i < scene.rootCount(); ++i) {
        GameObject* root = scene.GetRoot(i);
        if (!root->destroyed()) root->GetComponentsInChildren<Canvas>(out, false);
    }
    std::erase_if(out, [](const Canvas* c) { return !c->IsActiveAndEnabled(); });
    // Insertion sort: stable (scene order breaks ties) and allocation free;
    // a scene has a handful of canvases.
    for (std::size_t i = 1; i < out.size(); ++i) {
        Canvas* c = out[i];
        std::size_t j = i;
        for (; j > 0 && out[j - 1]->sortingOrder > c->sortingOrder; --j) out[j] = out[j - 1];
        out[j] = c;
    }
}

}  // namespace zp
