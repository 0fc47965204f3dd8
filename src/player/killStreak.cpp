/*
 * Counts kills that follow each other closely and shows the number from the second on. Kill raises
 * the count and restarts successionTime, FixedUpdate runs that time down and resets the count once
 * it is spent, and InterruptKill ends the streak early.
 */
#include "player/killStreak.h"

#include <string>

#include "data/BattleTally.h"
#include "platform/animation/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace zp {

void killStreak::Kill() {
    killNumber += 1;
    BattleTally::Streak(killNumber);
    if (killNumber > 1) {
        if (animator) animator->Play("ContinuousStruckAnimation", 0.0f);
        Number(killNumber);
    }
    // Each kill restarts the full wait: with 2 s, kills at 0, 1.5 and 3 s count 1, 2, 3, and one
    // at 5.5 s starts again at 1.
    successionTime = waitTime;
}

void killStreak::Number(int value) {
    if (value == 0) {
        Hide();
    } else if (value >= 2) {
        if (text) text->text = std::to_string(value);
        Show();
    }
}

void killStreak::InterruptKill() {
    Hide();
    successionTime = 0;
    // Lasts until the next FixedUpdate sets 0; a kill landing before that only brings the count to
    // 0.
    killNumber = -1;
}

void killStreak::Show() {
    GameObject* self = gameObject();
    for (std::size_t i = 0; i < self->childCount(); ++i) self->GetChild(i)->SetActive(true);
}

void killStreak::Hide() {
    GameObject* self = gameObject();
    for (std::size_t i = 0; i < self->childCount(); ++i) self->GetChild(i)->SetActive(false);
}

bool killStreak::Shown() const {
    GameObject* self = gameObject();
    for (std::size_t i = 0; i < self->childCount(); ++i) {
        if (self->GetChild(i)->activeSelf()) return true;
    }
    return false;
}

void killStreak::FixedUpdate() {
    if (successionTime > 0) {
        successionTime -= Time::fixedDeltaTime;
        if (slider && waitTime > 0) slider->fillAmount(successionTime / waitTime);
    } else {
        Hide();
        killNumber = 0;
    }
}

}  // namespace zp
