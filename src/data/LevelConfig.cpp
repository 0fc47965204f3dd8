/*
 * Sums a level's waves and finds its row by level number; the search runs to the end, so a later
 * duplicate row wins.
 */
#include "data/LevelConfig.h"

#include "platform/core/Log.h"

namespace zp {

std::int32_t LevelInfo::CountTotal() const {
    std::int32_t total = 0;
    for (int count : counts) total += count;
    return total;
}

const LevelInfo* AllLevelConfig::GetLevelInfo(int level) const {
    const LevelInfo* result = nullptr;
    for (const LevelInfo& info : levelInfos) {
        if (info.level == level) result = &info;
    }
    if (!result) Log::Error("Get Level Is Null");
    return result;
}

}  // namespace zp
