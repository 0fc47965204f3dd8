#include "flow/SaveNotice.h"

#include "data/GameData.h"
#include "platform/GameObject.h"
#include "platform/SaveStore.h"
#include "platform/Scene.h"
#include "platform/Text.h"

namespace zp {

std::string SaveNotice::NoticeText(bool chinese) {
    return chinese ? "进度无法保存" : "Progress could not be saved";
}

void SaveNotice::OnEnable() {
    store_ = SaveStore::Instance();
    if (!store_) return;
    failedListener_ = store_->saveFailed.Add([this](const std::string&) { Show(); });
    // Start-up writes come before any screen is up.
    if (store_->FailedWrites() > 0 && !shownOnce_) Show();
    shownOnce_ = true;
}

void SaveNotice::OnDisable() {
    // A store that was replaced meanwhile has taken its listeners with it.
    if (store_ && store_ == SaveStore::Instance()) store_->saveFailed.Remove(failedListener_);
    store_ = nullptr;
    failedListener_ = 0;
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
