/*
 * Builds the coin counter in two places that have to line up on screen: a plate, a number and an
 * icon on the canvas, and two particle bursts carried by the camera. Both are placed from
 * kIconCentre, so moving that one point moves the whole counter. The hub receives the counter and
 * the bursts, while the number's text is returned to the caller.
 */
#include "scene/CoinCounterBuilder.h"

#include "economy/CoinText.h"
#include "economy/CoinUI.h"
#include "flow/UIManager.h"
#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/ParticleSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScreenProjection.h"
#include "scene/UiKit.h"

namespace zp {
namespace {

// Top right, between the battle's progress bar and the pause button, so the
// battle's level and hearts keep the top left.
constexpr Vector2 kIconCentre{1375.0f, 1010.0f};
constexpr float kBurstDepth = 10.0f;  // where a flying coin ends, along the camera's ray

// Everything comes out in one burst: the steady rate is 0 and the particle cap equals the burst's
// count. Speeds run from half the given value up to it, so 1.2 gives 0.6 to 1.2. It stays still
// until something plays it.
ParticleSystem* CoinBurst(GameObject* parent, const char* name, Vector3 at, Color color, int count, float speed) {
    GameObject* object = parent->CreateChild(name);
    object->localPosition(at);
    auto* burst = object->AddComponent<ParticleSystem>();
    burst->playOnAwake = false;
    burst->loop = false;
    burst->duration = 0.1f;
    burst->emissionRate = 0;
    burst->burstCount = count;
    burst->maxParticles = count;
    burst->startColor = color;
    burst->startSpeed = ParticleRange(speed * 0.5f, speed);
    burst->startSize = ParticleRange(0.04f, 0.09f);
    burst->startLifetime = ParticleRange(0.25f, 0.5f);
    burst->shape = ParticleShape{EmitterShape::Sphere, 0.05f, 25.0f};
    // Local space keeps particles already in flight in line with the icon when the camera moves.
    burst->simulationSpace = SimulationSpace::Local;
    burst->colorOverLifetime = true;
    burst->endColor = Color{color.r, color.g, color.b, 0.0f};
    return burst;
}

}  // namespace

CoinText* BuildCoinCounter(GameObject* canvas, GameObject* camera, UIManager& ui) {
    GameObject* counter = canvas->CreateChild("CoinUI");
    counter->AddComponent<RectTransform>()->Stretch();
    // The plate's middle is at x = 1375 + 105 = 1480, so its 290 units run from 1335 to 1625,
    // behind both the icon (1337 to 1413) and the number.
    Image* plate = ui::Picture(counter, "plate", {kIconCentre.x + 105, kIconCentre.y}, {290, 84}, "button", ui::kPanel);
    plate->raycastTarget = false;
    GameObject* label = counter->CreateChild("Text");
    auto* rect = label->AddComponent<RectTransform>();
    rect->anchorMin = rect->anchorMax = {0.0f, 0.0f};
    rect->anchoredPosition = {kIconCentre.x + 140, kIconCentre.y};
    rect->sizeDelta = {190, 70};
    auto* text = label->AddComponent<CoinText>();
    text->fontSize = 48;
    text->color = ui::kAccent;
    text->alignment = TextAnchor::MiddleLeft;
    text->text = "0";
    auto* coinUI = counter->AddComponent<CoinUI>();
    coinUI->coinText = text;
    ui.coinUI = coinUI;

    Image* icon = ui::Picture(canvas, "ImagePoint", kIconCentre, {76, 76}, "coin", Color::White());
    icon->raycastTarget = false;

    // The bursts stand where the icon shows, in front of the camera that carries them.
    if (auto* eye = camera ? camera->GetComponent<Camera>() : nullptr) {
        const ScreenProjection view(*camera, eye->fieldOfView);
        // The point under the icon is found in world space, then turned into the camera's own
        // space, because CoinBurst sets it as a local position. Without a camera, coin1 and coin2
        // are left untouched.
        const Vector3 at = camera->InverseTransformPoint(view.ScreenToWorldPoint({kIconCentre.x, kIconCentre.y, kBurstDepth}));
        ui.coin1 = CoinBurst(camera, "coin1", at, {1.0f, 0.85f, 0.2f, 1.0f}, 24, 1.2f);
        ui.coin2 = CoinBurst(camera, "coin2", at, {1.0f, 1.0f, 0.8f, 1.0f}, 10, 0.6f);
    }
    return text;
}

}  // namespace zp
