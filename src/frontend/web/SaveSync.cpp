/*
 * Queues the store's writes and takes them through one copy at a time, from waiting_ to
 * copying_writes_ and then to the page's report.
 */
#include "frontend/web/SaveSync.h"

#include "frontend/web/PageBridge.h"
#include "platform/storage/SaveStore.h"

namespace zp {

SaveSync::SaveSync(SaveStore& store) : store_(store) {
    saved_ = store.saved.Connect([this](const std::string& key) {
        // The value is read now, so a later write to the same key does not change this entry.
        waiting_.push_back({key, store_.GetText(key)});
    });
}

void SaveSync::Flush() {
    if (copying_ || waiting_.empty()) return;
    copying_ = true;
    copying_writes_ = std::move(waiting_);
    waiting_.clear();
    page::SyncSaves(&SaveSync::Stored, this);
}

void SaveSync::Stored(void* self, bool stored) { static_cast<SaveSync*>(self)->Finish(stored); }

void SaveSync::Finish(bool stored) {
    copying_ = false;
    if (!stored) {
        // Kept for the next copy, before what came meanwhile.
        page::ReportSaveFailed("the browser's storage refused the save");
        // If A and B failed while C came in, the queue becomes A, B, C; the next Flush from
        // outside tries again.
        copying_writes_.insert(copying_writes_.end(), waiting_.begin(), waiting_.end());
        waiting_ = std::move(copying_writes_);
        copying_writes_.clear();
        return;
    }
    for (const Write& write : copying_writes_) page::ReportSaved(write.key, write.value.value_or(""), !write.value);
    copying_writes_.clear();
    Flush();
}

}  // namespace zp
