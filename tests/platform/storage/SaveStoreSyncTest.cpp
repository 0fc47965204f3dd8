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
// is committed (read back after the store is closed, as after a kill), but
// only the checkpoints wait for the disk (a sync of the log and one of the
// file), about one every dozen writes, so that a power cut takes at most the
// writes since the last one.
TEST(SaveStoreSync, WritesCommitWithoutADiskSyncEach) {
    testing::FreshRuntimeRun run;
    testing::TempSave save;
    constexpr int kWrites = 40;
    const long before = gSyncs.load();
    for (int i = 1; i <= kWrites; ++i) {
        ASSERT_TRUE(save.store().SetText("PlayerInfo", "{\"playerCoins\":" + std::to_string(i) + "}"));
    }
    const long syncs = gSyncs.load() - before;
    EXPECT_LE(syncs, 2 * kWrites / 10) << "disk syncs for " << kWrites << " writes";
    EXPECT_GT(syncs, 0) << "the log never reached the disk";
    save.Reopen();
    EXPECT_EQ(save.store().GetText("PlayerInfo"), "{\"playerCoins\":40}");
}

}  // namespace
}  // namespace zp
