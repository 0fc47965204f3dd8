#include "presentation/TextManager.h"

#include "platform/core/GameObject.h"
#include "platform/core/ObjectPool.h"
#include "platform/core/Scene.h"
#include "platform/core/Tween.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "presentation/TextAnimation.h"
#include "waves/ObjectPoolManager.h"

namespace zp {

namespace {
constexpr const char* kTextTemplate = "TextTemplate";
// A template without its animation still goes back after the animation's time.
constexpr float kNumberLifetime = 1.0f;
}  // namespace

void TextManager::ShowText(const std::string& text, Vector3 screenPoint, bool headShot) {
    ++shownCount;
    lastText = text;
    lastPoint = screenPoint;
    lastHeadShot = headShot;

    auto& pools = ObjectPoolManager::Instance;
    ObjectPool* pool = ObjectPool::Find(ObjectPoolManager::kPoolName);
    if (!pool || !pool->HasTemplate(kTextTemplate)) return;
    GameObject* number = pools->GetTextTemplate();
    if (!number) return;
    if (textContent) number->SetParent(textContent.Get(), false);
    // A copy back from an earlier hop starts afresh where it is shown.
    scene().tweens().Kill(number);
    number->localPosition(Vector3::Zero());
    if (auto* label = number->GetComponentInChildren<Text>()) {
        label->text = text;
        // Head shots stand out: larger and golden. The number pops to twice this.
        label->fontSize = headShot ? 38 : 28;
        label->color = headShot ? Color{1.0f, 0.78f, 0.15f, 1.0f} : Color{1.0f, 1.0f, 1.0f, 1.0f};
    }
    const Vector3 at = screenPoint + Vector3(10, 0, 0);
    if (auto* rect = number->GetComponent<RectTransform>()) {
        rect->SetScreenPosition({at.x, at.y});
    } else {
        number->position(at);
    }
    if (auto* animation = number->GetComponent<TextAnimation>()) {
        animation->Show(text, headShot);
    } else {
        pools->DelayedRecycle(number, kNumberLifetime);
    }
}

}  // namespace zp
