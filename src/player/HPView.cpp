/*
 * Keeps a row of heart objects in step with the hit points. The hearts are made from a template or
 * collected from existing children, and CurHP then shows or hides them by index.
 */
#include "player/HPView.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "player/SingleHP.h"

namespace zp {

void HPView::SetTotalHP(int value) {
    for (const Ref<SingleHP>& heart : singleHPs) {
        // Destroys only the listed hearts; other children of the view stay.
        if (heart) scene().Destroy(heart->gameObject());
    }
    singleHPs.clear();
    totalHP = value;
    CreateHP();
}

void HPView::CreateHP() {
    if (!HPTemplate) return;
    for (int i = 0; i < totalHP; ++i) {
        GameObject* copy = scene().Instantiate(HPTemplate, gameObject());
        // A failed copy ends the row early, so it may hold fewer hearts than `totalHP`.
        if (!copy) return;
        copy->localPosition({1, 1, 1});
        copy->localRotation(Quaternion::Identity());
        copy->localScale(Vector3::One());
        copy->SetActive(true);
        if (auto* heart = copy->GetComponentInChildren<SingleHP>(true)) singleHPs.push_back(heart);
    }
}

void HPView::CurHP(int value) {
    curHP = value;
    if (singleHPs.empty()) return;
    // Negative values show none and large ones show all: 7 with 5 hearts shows 5, while `curHP`
    // keeps 7.
    const int shown = std::clamp(value, 0, static_cast<int>(singleHPs.size()));
    for (int i = 0; i < static_cast<int>(singleHPs.size()); ++i) {
        SingleHP* heart = singleHPs[static_cast<std::size_t>(i)].Get();
        if (!heart) continue;
        if (i < shown) {
            heart->Show();
        } else {
            heart->Hide();
        }
    }
}

void HPView::DestroyHP() {
    GameObject* self = gameObject();
    while (self->childCount() > 0) {
        GameObject* child = self->GetChild(self->childCount() - 1);
        // Detaching lowers the child count at once, so the loop ends even if the destruction
        // itself happens later.
        child->SetParent(nullptr, false);
        scene().Destroy(child);
    }
    singleHPs.clear();
}

void HPView::InitSingleHPs() {
    singleHPs.clear();
    GameObject* self = gameObject();
    for (std::size_t i = 0; i < self->childCount(); ++i) {
        if (auto* heart = self->GetChild(i)->GetComponent<SingleHP>()) singleHPs.push_back(heart);
    }
}

}  // namespace zp
