#include "flow/SaveNotice.h"

#include "data/GameData.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/storage/SaveStore.h"
#include "platform/ui/Text.h"

namespace zp {

std::string SaveNotice::NoticeText(bool chinese) {
    return chinese ? "进度无法保存" : "Progress could not be saved";
}

void SaveNotice::OnEnable() {
    SaveStore* store = SaveStore::Instance();
    if (!store) return;
    WhileEnabled(store->saveFailed.Connect([this](const std::string&) { Show(); }));
    // Start-up writes come before any screen is up.
    if (store->FailedWrites() > 0 && !shownOnce_) Show();
    shownOnce_ = true;
}

void SaveNotice::OnDisable() {
    hiding_ = false;
    if (notice) notice->SetActive(false);
}

void SaveNotice::Show() {
    if (text) text->text = NoticeText(GameData::IsChinese());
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
        co_await WaitRealSeconds(static_cast<float>(left));
    }
    if (notice) notice->SetActive(false);
    hiding_ = false;
}

}  // namespace zp
