#include "platform/core/Run.h"

#include <cassert>

#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/storage/SaveStore.h"

namespace zp {

Run& Run::Get() {
    // Never destroyed: scenes and stores that outlive main's locals still reach it.
    static Run* run = new Run;
    return *run;
}

Run::Run() = default;
Run::~Run() = default;

int Run::LayerIndex(std::string_view name) const {
    if (name.empty() || name == "Default") return 0;
    const std::vector<std::string>& names = settings_.layerNames;
    for (std::size_t i = 0; i < names.size() && i + 1 < static_cast<std::size_t>(kMaxLayers); ++i) {
        if (names[i] == name) return static_cast<int>(i + 1);
    }
    return -1;
}

void Run::Reset(RunSettings settings) {
    assert(!scene_ && "a run is reset between scenes");
    CloseStore();
    mainCamera_ = nullptr;
    settings_ = std::move(settings);
    Random::Seed(settings_.seed);
    Log::Clear();
}

void Run::UseStore(std::unique_ptr<SaveStore> store) {
    CloseStore();
    store_ = std::move(store);
    SaveStore::SetInstance(store_.get());
}

void Run::CloseStore() {
    if (!store_) return;
    if (SaveStore::Instance() == store_.get()) SaveStore::SetInstance(nullptr);
    store_.reset();
}

}  // namespace zp
