/*
 * Pulses a highlight circle around the start button for a player who has not finished the first
 * guide. Enabling either hides the highlight, when the startGame flag is set, or centres the
 * circle on the button and starts an endless routine that resizes it. The routine keeps no
 * diameter of its own: it reads the value back through the material and writes the changed one.
 */
#include "tutorial/NewGuidelinesCircleAnimation.h"

#include "data/GameData.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "tutorial/GuideMask.h"

namespace zp {
namespace {

void SetActive(GameObject* object, bool value) {
    if (object) object->SetActive(value);
}

GameObject* ObjectOf(const Ref<Image>& image) { return image ? image->gameObject() : nullptr; }

}  // namespace

Vector4 NewGuidelinesCircleAnimation::Center() const { return GuideCenter(material); }
void NewGuidelinesCircleAnimation::Center(Vector4 value) { GuideCenter(material, value); }
float NewGuidelinesCircleAnimation::CircleDiameter() const { return GuideDiameter(material); }
void NewGuidelinesCircleAnimation::CircleDiameter(float value) { GuideDiameter(material, value); }

void NewGuidelinesCircleAnimation::OnEnable() {
    if (GameData::playerInfo.guidance.startGame) {
        SetActive(halo.Get(), false);
        SetActive(ObjectOf(image), false);
        SetActive(ObjectOf(finger), false);
        return;
    }
    // The routine changes the diameter relative to its current value, so each run has to begin
    // from a known size.
    CircleDiameter(kDiameter);
    const auto* rect = startGame ? startGame->gameObject()->GetComponent<RectTransform>() : nullptr;
    const Vector2 p = rect ? rect->ScreenPosition() : Vector2{};
    Center({p.x, p.y, 0, 0});
    StartCoroutine(CirecleScaleAnimation());
    SetActive(ObjectOf(image), true);
    SetActive(ObjectOf(finger), true);
}

bool NewGuidelinesCircleAnimation::Shows() const {
    return IsActiveAndEnabled() && image && image->gameObject()->activeInHierarchy();
}

Routine NewGuidelinesCircleAnimation::CirecleScaleAnimation() {
    bool growing = false;
    float timer = 0;
    const float period = frequency;
    while (true) {
        co_await NextPhysicsStep();
        timer += Time::fixedDeltaTime;
        // The flip comes before the resize: with 0.125 s steps and a 0.5 s period, 150 falls to
        // 147 in three steps, then rises to 151 in four.
        if (timer >= period) {
            growing = !growing;
            timer = 0;
        }
        CircleDiameter(CircleDiameter() + (growing ? 1.0f : -1.0f));
    }
}

}  // namespace zp
