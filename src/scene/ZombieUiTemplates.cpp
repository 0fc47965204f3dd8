/*
 * Describes the small widgets for special zombies as templates, so nothing is created until a
 * template's callable runs with a scene and a parent. Each widget starts from UiRoot(), which
 * gives it a fixed size, then gets a background on the root and one child picture above it. All
 * the pictures have raycastTarget off, so they do not catch touches meant for what lies behind.
 */
#include "scene/ZombieUiTemplates.h"

#include <string>

#include "platform/core/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "scene/UiKit.h"
#include "zombies/ThrowingZombieUI.h"

namespace zp {
namespace {

GameObject* UiRoot(Scene& scene, GameObject* parent, const std::string& name, Vector2 size) {
    GameObject* root = scene.CreateObject(name, parent);
    auto* rect = root->AddComponent<RectTransform>();
    // With both anchors on one point, sizeDelta is the actual size; with anchors apart it would be
    // added to the stretched size.
    rect->anchorMin = rect->anchorMax = {0.0f, 0.0f};
    rect->sizeDelta = size;
    return root;
}

// A round badge in the aura's colour with its sign.
Template Badge(const std::string& name, const std::string& icon, Color color) {
    return Template{name, [name, icon, color](Scene& scene, GameObject* parent) {
                        GameObject* root = UiRoot(scene, parent, name, {64, 64});
                        auto* back = root->AddComponent<Image>();
                        back->sprite = Sprite{"button"};
                        back->color = color;
                        back->raycastTarget = false;
                        // Centred on the 64 by 64 root, the 48 by 48 sign leaves 8 on each side.
                        Image* sign = ui::Picture(root, "icon", {32, 32}, {48, 48}, icon, Color::White());
                        sign->raycastTarget = false;
                        return root;
                    }};
}

Template AttackBar() {
    return Template{"ThrowingZombieUI", [](Scene& scene, GameObject* parent) {
                        GameObject* root = UiRoot(scene, parent, "ThrowingZombieUI", {110, 14});
                        auto* back = root->AddComponent<Image>();
                        back->sprite = Sprite{"bar"};
                        back->color = Color{0.05f, 0.05f, 0.05f, 0.8f};
                        back->raycastTarget = false;
                        // Centred at (55, 7), the 106 by 10 fill leaves an edge of 2 all round
                        // inside the 110 by 14 background.
                        Image* fill = ui::Picture(root, "progressbar", {55, 7}, {106, 10}, "bar",
                                                  Color{0.45f, 0.95f, 0.3f, 1.0f});
                        fill->raycastTarget = false;
                        fill->fillMethod = Image::FillMethod::Horizontal;
                        // Starts empty; the component added next holds the fill so that it can
                        // move it.
                        fill->fillAmount(0.0f);
                        root->AddComponent<ThrowingZombieUI>()->progressbar = fill;
                        return root;
                    }};
}

}  // namespace

std::vector<Template> ZombieUiTemplates() {
    return {Badge("AcceleratedBuff", "speed", {0.15f, 0.6f, 0.9f, 0.95f}),
            Badge("InvincibleBuff", "invincible", {0.9f, 0.65f, 0.1f, 0.95f}),
            Badge("InvisibleBuff", "invisible", {0.55f, 0.3f, 0.85f, 0.95f}), AttackBar()};
}

}  // namespace zp
