/*
 * Listens to the save store's failure and damage events and puts a text on screen for each. Show
 * writes the text, moves the end time and starts HideLater unless one is already running;
 * HideLater sleeps until that end time and then hides the notice.
 */
#include "flow/SaveNotice.h"

#include "data/GameData.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/storage/SaveStore.h"
#include "platform/ui/Text.h"

namespace zp {

std::string SaveNotice::NoticeText(bool chinese, Kind kind) {
    switch (kind) {
        case Kind::Restored: return chinese ? "存档损坏，已用上一份进度" : "The save was damaged: its previous copy is used";
        case Kind::Lost: return chinese ? "存档损坏，从头开始" : "The save was damaged: starting afresh";
        case Kind::Failed: break;
    }
    return chinese ? "进度无法保存" : "Progress could not be saved";
}

void SaveNotice::OnEnable() {
    SaveStore* store = SaveStore::Instance();
    if (!store) return;
    WhileEnabled(store->saveFailed.Connect([this](const std::string&) { Show(Kind::Failed); }));
    WhileEnabled(store->damaged.Connect(
        [this](const std::string&, bool restored) { Show(restored ? Kind::Restored : Kind::Lost); }));
    // Start-up reads and writes come before any screen is up; a loss outweighs the rest.
    if (!shownOnce_) {
        // Each Show overwrites the text, so the last match stays: with a failed write and a lost
        // value, the player reads of the loss.
        if (store->FailedWrites() > 0) Show(Kind::Failed);
        if (store->RestoredReads() > 0) Show(Kind::Restored);
        if (store->LostReads() > 0) Show(Kind::Lost);
    }
    shownOnce_ = true;
}

void SaveNotice::OnDisable() {
    // A flag left set would keep the next Show from starting HideLater.
    hiding_ = false;
    if (notice) notice->SetActive(false);
}

void SaveNotice::Show(Kind kind) {
    if (text) text->text = NoticeText(GameData::IsChinese(), kind);
    if (notice) notice->SetActive(true);
    // Real time: a failure while a dialog has paused the game still fades.
    hideAt_ = scene().time().unscaledTime + kShownSeconds;
    if (!hiding_) {
        hiding_ = true;
        StartCoroutine(HideLater());
    }
}

Routine SaveNotice::HideLater() {
    // Each failure meanwhile moves the end.
    for (double left = hideAt_ - scene().time().unscaledTime; left > 0;
         left = hideAt_ - scene().time().unscaledTime) {
        // With failures at 10 s and 12 s the routine wakes at 13 s, finds the end moved to 15 s
        // and sleeps 2 s more.
        co_await WaitRealSeconds(static_cast<float>(left));
    }
    if (notice) notice->SetActive(false);
    hiding_ = false;
}

}  // namespace zp
