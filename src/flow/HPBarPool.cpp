#include "flow/HPBarPool.h"

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"

namespace zp {

namespace {

// As the template leaves a new copy: full, on its anchor.
void AsNew(GameObject& bar) {
    if (auto* rect = bar.GetComponent<RectTransform>()) rect->anchoredPosition = {};
    if (auto* slider = bar.GetComponentInChildren<Slider>(true)) slider->value(1.0f);
}

}  // namespace

GameObject* HPBarPool::Take(Scene& scene, const Template& look, GameObject* content) {
    for (std::size_t i = free_.size(); i-- > 0;) {
        if (free_[i].look != &look) continue;
        GameObject* bar = free_[i].bar.Get();
        free_.erase(free_.begin() + static_cast<std::ptrdiff_t>(i));
        if (!bar) continue;  // gone with the scene part that held it
        // Last under the container, drawn over the bars already there, as a new copy would be.
        bar->SetParent(content, false);
        AsNew(*bar);
        bar->SetActive(true);
        return bar;
    }
    if (!look) return nullptr;
    GameObject* bar = scene.Instantiate(look);
    if (!bar) return nullptr;
    bar->SetActive(true);
    if (content) bar->SetParent(content, false);
    return bar;
}

void HPBarPool::Keep(Scene& scene, const Template& look, std::size_t count, GameObject* holder) {
    if (!look || !holder) return;
    std::size_t have = 0;
    for (const Kept& kept : free_) {
        if (kept.look == &look && kept.bar) ++have;
    }
    for (; have < count; ++have) {
        GameObject* bar = scene.Instantiate(look);
        if (!bar) return;
        bar->SetActive(false);
        bar->SetParent(holder, false);
        free_.push_back({&look, Ref<GameObject>(bar)});
    }
}

void HPBarPool::Return(GameObject* bar, const Template& look, GameObject* holder) {
    if (!bar) return;
    bar->SetActive(false);
    if (!holder) {
        bar->scene().Destroy(bar);
        return;
    }
    bar->SetParent(holder, false);
    free_.push_back({&look, Ref<GameObject>(bar)});
}

}  // namespace zp
