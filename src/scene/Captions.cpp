/*
 * Attaches a language component to the interface's fixed labels once their objects have been
 * built. TranslateCaptions walks a table of paths, looks up each label and passes it to Translate,
 * which records the label's present text as the English version beside the Chinese one from the
 * table. Translate and TranslateButton can also be called directly, for labels outside the table.
 */
#include "scene/Captions.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "presentation/AutomaticChangeLanguageText.h"

namespace zp {
namespace {

struct Caption {
    const char* path;  // below the canvas
    const char* cnText;
};

// Each path is resolved from the canvas down and has to match the names given to the objects
// there; after a rename without a change here, the caption gets no translation.
constexpr Caption kCaptions[] = {
    // Start screen.
    {"UIManager/StartPanel/Title", "僵尸哨所"},
    {"UIManager/StartPanel/hardImage/Text", "困难关卡"},
    {"UIManager/StartPanel/WeaponSelect/UIButtons/startGame/Text", "开始"},
    // The weapon screen's categories.
    {"UIManager/StartPanel/WeaponSelect/UIButtons/fusillade/Text", "步枪"},
    {"UIManager/StartPanel/WeaponSelect/UIButtons/singlePointHigh/Text", "手枪"},
    {"UIManager/StartPanel/WeaponSelect/UIButtons/meleeAttackGroup/Text", "霰弹枪"},
    // Battle HUD (the level, the boosts' prices and the streak's count are filled in by the game).
    {"UIManager/GamePanel/HUD/hardImage/Text", "困难"},
    {"UIManager/GamePanel/HUD/killStreak/caption", "连杀"},
    {"UIManager/GamePanel/HUD/UIShootMode/modeCaption", "射击模式"},
    {"UIManager/GamePanel/HUD/BulletsCountUI/caption", "能量"},
    {"UIManager/GamePanel/HUD/rifleButton/Text", "步枪"},
    {"UIManager/GamePanel/HUD/pistolButton/Text", "手枪"},
    {"UIManager/GamePanel/HUD/shotgunButton/Text", "霰弹枪"},
    // The first battle's aiming guide.
    {"UIManager/guide/Hint", "拖动瞄准，按住开火"},
    {"UIManager/guide/Tap", "点击开始"},
    // Pause dialog.
    {"UIManager/PauseDialog/Panel/Title", "暂停"},
    {"UIManager/PauseDialog/Panel/hint", "僵尸在等你回来"},
    {"UIManager/PauseDialog/Panel/leaveButton/Text", "主页"},
    {"UIManager/PauseDialog/Panel/continueButton/Text", "继续"},
    // Level passed.
    {"UIManager/WinDialog/Panel/Title", "过关成功"},
    {"UIManager/WinDialog/Panel/headShotLabel", "爆头金币"},
    {"UIManager/WinDialog/Panel/defeatLabel", "过关金币"},
    {"UIManager/WinDialog/Panel/totalLabel", "金币合计"},
    {"UIManager/WinDialog/Panel/startGameButton/Text", "主页"},
    {"UIManager/WinDialog/Panel/tripleButton/Text", "三倍奖励"},
    {"UIManager/WinDialog/Panel/nextLevel/Text", "下一关"},
    // Level lost.
    {"UIManager/LoserDialog/Panel/Title", "闯关失败"},
    {"UIManager/LoserDialog/Panel/continueGame/Text", "主页"},
    {"UIManager/LoserDialog/Panel/resurgence/Text", "复活"},
    {"UIManager/LoserDialog/Panel/upWeapon/Text", "武器"},
    // Offers after a battle.
    {"UIManager/TryOutDialog/Panel/Title", "试用武器"},
    {"UIManager/UnlockGun/Panel/Title", "新武器"},
};

}  // namespace

// Must run while the label still shows its English text, because that text is read here and kept
// as enText; whatever the label shows at this moment counts as English. The label must not be
// null.
void Translate(Text* label, const std::string& cnText) {
    auto* language = label->gameObject()->AddComponent<AutomaticChangeLanguageText>();
    language->cnText = cnText;
    language->enText = label->text;
    language->text = label;
}

// A null button, a button without a "Text" child and a child without a Text component all end here
// quietly, with nothing added.
void TranslateButton(Button* button, const std::string& cnText) {
    GameObject* caption = button ? button->gameObject()->Find("Text") : nullptr;
    if (Text* label = caption ? caption->GetComponent<Text>() : nullptr) Translate(label, cnText);
}

void TranslateCaptions(GameObject* canvas) {
    for (const Caption& caption : kCaptions) {
        GameObject* object = canvas->Find(caption.path);
        Text* label = object ? object->GetComponent<Text>() : nullptr;
        // One wrong path costs only its own caption: it is logged and the loop goes on to the next
        // row.
        if (!label) {
            Log::Error("caption {} is not in the scene", caption.path);
            continue;
        }
        Translate(label, caption.cnText);
    }
}

}  // namespace zp
