/*
 * Adds the "settings" entry to the state report. AddSettingsState takes the values from
 * Settings::Current, the displayed texts from the settings panel and the button places from the
 * scene, so a reader can compare what is set with what is shown. The parts on the panel and the
 * layout are left out when their object doesn't exist.
 */
#include "app/SettingsStateReport.h"

#include <cmath>

#include "data/GameSettings.h"
#include "flow/SettingsPanel.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "player/LeftHandedLayout.h"

namespace zp {
namespace {

// Widened to double before rounding, so that a float 0.7 is reported as 0.7 and not as
// 0.699999988.
double Rounded(float value) { return std::round(static_cast<double>(value) * 100.0) / 100.0; }

OrderedJson TextOf(const Ref<Text>& text) { return text ? OrderedJson(text->text) : OrderedJson(nullptr); }

// Gives whole pixels, or null when the path finds no object or the object has no RectTransform. A
// renamed scene object therefore shows up as null, not as an error.
OrderedJson ScreenX(Scene& scene, const char* path) {
    GameObject* object = scene.Find(path);
    const auto* rect = object ? object->GetComponent<RectTransform>() : nullptr;
    return rect ? OrderedJson(std::round(rect->ScreenPosition().x)) : OrderedJson(nullptr);
}

}  // namespace

void AddSettingsState(Scene& scene, OrderedJson& state) {
    const GameSettings& s = Settings::Current();
    OrderedJson out = OrderedJson::object();
    out["musicVolume"] = Rounded(s.musicVolume);
    out["effectsVolume"] = Rounded(s.effectsVolume);
    out["vibration"] = s.vibration;
    out["aimSensitivity"] = Rounded(s.aimSensitivity);
    out["leftHanded"] = s.leftHanded;
    out["frameRateCap"] = s.frameRateCap;
    if (const SettingsPanel* panel = SettingsPanel::Instance) {
        out["panelOpen"] = panel->IsOpen();
        out["shown"] = {{"music", TextOf(panel->musicValue)},           {"effects", TextOf(panel->effectsValue)},
                        {"vibration", TextOf(panel->vibrationValue)},   {"sensitivity", TextOf(panel->sensitivityValue)},
                        {"leftHanded", TextOf(panel->leftHandedValue)}, {"frameRate", TextOf(panel->frameRateValue)}};
    }
    // The layout component sits on the battle panel itself; without the panel or the component
    // there is no "layout" key.
    GameObject* battle = scene.Find("Canvas/UIManager/GamePanel");
    if (const LeftHandedLayout* layout = battle ? battle->GetComponent<LeftHandedLayout>() : nullptr) {
        out["layout"] = {{"mirrored", layout->isMirrored()},
                         {"fireMode", ScreenX(scene, "Canvas/UIManager/GamePanel/HUD/UIShootMode/singleButton")},
                         {"rifleButton", ScreenX(scene, "Canvas/UIManager/GamePanel/HUD/rifleButton")},
                         {"gateling", ScreenX(scene, "Canvas/UIManager/GamePanel/HUD/gateling")}};
    }
    state["settings"] = std::move(out);
}

}  // namespace zp
