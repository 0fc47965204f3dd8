#include "platform/ui/Canvas.h"

#include <array>
#include <memory>

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneService.h"

namespace zp {
namespace {

// The running canvases of one scene, in the order they started.
class CanvasList : public SceneService {
public:
    static CanvasList& For(Scene& scene) {
        if (CanvasList* list = scene.FindService<CanvasList>()) return *list;
        return scene.AddService(std::make_unique<CanvasList>());
    }

    std::vector<Canvas*> running;
};

// Where an object stands in a depth-first walk of the scene: the sibling
// index of each object from its root down. Deeper than this is compared by
// its first levels only.
constexpr std::size_t kMaxDepth = 64;
struct ScenePath {
    std::array<int, kMaxDepth> index{};
    std::size_t depth = 0;
};

ScenePath PathOf(const GameObject& object) {
    std::array<const GameObject*, kMaxDepth> chain{};
    std::size_t n = 0;
    for (const GameObject* o = &object; o; o = o->parent()) {
        if (n == kMaxDepth) {
            // Keep the levels nearest the root.
            for (std::size_t i = 0; i + 1 < kMaxDepth; ++i) chain[i] = chain[i + 1];
            --n;
        }
        chain[n++] = o;
    }
    ScenePath path;
    path.depth = n;
    for (std::size_t i = 0; i < n; ++i) path.index[i] = chain[n - 1 - i]->GetSiblingIndex();
    return path;
}

int IndexOn(const GameObject& object, const Canvas* canvas) {
    for (std::size_t i = 0; i < object.componentCount(); ++i) {
        if (object.GetComponentAt(i) == canvas) return static_cast<int>(i);
    }
    return 0;
}

// The order of a depth-first walk of the scene: a parent before its
// children, siblings in order, components of one object in the order added.
bool ComesFirst(const Canvas* a, const Canvas* b) {
    const GameObject& oa = *a->gameObject();
    const GameObject& ob = *b->gameObject();
    if (&oa == &ob) return IndexOn(oa, a) < IndexOn(ob, b);
    const ScenePath pa = PathOf(oa);
    const ScenePath pb = PathOf(ob);
    for (std::size_t i = 0; i < pa.depth && i < pb.depth; ++i) {
        if (pa.index[i] != pb.index[i]) return pa.index[i] < pb.index[i];
    }
    return pa.depth < pb.depth;
}

}  // namespace

void Canvas::OnEnable() { CanvasList::For(scene()).running.push_back(this); }

void Canvas::OnDisable() {
    if (CanvasList* list = scene().FindService<CanvasList>()) std::erase(list->running, this);
}

void Canvas::CollectInDrawOrder(const Scene& scene, std::vector<Canvas*>& out) {
    out.clear();
    const CanvasList* list = scene.FindService<CanvasList>();
    if (!list) return;
    out.insert(out.end(), list->running.begin(), list->running.end());
    // Insertion sort: stable and allocation free; a scene has a handful of
    // canvases. Equal sorting orders go in scene order.
    for (std::size_t i = 1; i < out.size(); ++i) {
        Canvas* c = out[i];
        std::size_t j = i;
        for (; j > 0 && (out[j - 1]->sortingOrder > c->sortingOrder ||
                         (out[j - 1]->sortingOrder == c->sortingOrder && ComesFirst(c, out[j - 1])));
             --j) {
            out[j] = out[j - 1];
        }
        out[j] = c;
    }
}

}  // namespace zp
