#include <dlfcn.h>
#include <unistd.h>

#include <atomic>
#include <string>

#include <gtest/gtest.h>

#include "platform/storage/SaveStore.h"
#include "support/FreshRun.h"
#include "support/TempSave.h"

// The test program's own fdatasync and fsync count the disk syncs SQLite
// asks for and pass them on.
namespace {
std::atomic<long> gSyncs{0};

template <typename F>
F Next(const char* name) {
    return reinterpret_cast<F>(dlsym(RTLD_NEXT, name));
}
}  // namespace

extern "C" int fdatasync(int fd) {
    ++gSyncs;
    static const auto next = Next<int (*)(int)>("fdatasync");
    return next(fd);
}

extern "C" int fsync(int fd) {
    ++gSyncs;
    static const auto next = Next<int (*)(int)>("fsync");
    return next(fd);
}

namespace zp {
namespace {

// A battle writes the player's record at every head shot's coin: each write
// is committed (read back after the store is closed, as after a kill) but
// none waits for the disk.
TEST(SaveStoreSync, WritesCommitWithoutADiskSyncEach) {
    testing::FreshRuntimeRun run;
    testing::TempSave save;
    constexpr int kWrites = 40;
    const long before = gSyncs.load();
    for (int i = 1; i <= kWrites; ++i) {
        ASSERT_TRUE(save.store().SetText("PlayerInfo", "{\"playerCoins\":" + std::to_string(i) + "}"));
    }
    EXPECT_EQ(gSyncs.load() - before, 0) << "disk syncs for " << kWrites << " writes";
    save.Reopen();
    EXPECT_EQ(save.store().GetText("PlayerInfo"), "{\"playerCoins\":40}");
}

}  // namespace
}  // namespace zp
