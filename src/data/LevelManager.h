#pragma once

#include <cstdint>

#include "platform/core/Ref.h"
#include "platform/core/SceneSingleton.h"

namespace zp {

struct AllLevelConfig;
struct AllLevelPropExplodeRate;
struct LevelInfo;
struct LevelPropExplodeRate;
class LevelImageInfo;

// Knows which level is being played and hands out its configuration.
class LevelManager : public SceneSingleton<LevelManager> {
public:
    Ref<LevelImageInfo> levelImageInfo;  // the main level strip

    const AllLevelConfig& allLevelConfig() const;
    const AllLevelPropExplodeRate& allLevelPropExplodeRate() const;

    std::int32_t CurLevel() const { return curLevel; }
    // Updates the strip first, then the number.
    void CurLevel(std::int32_t value);

    // The level of the table that `level` plays: past the last level the
    // last one (the player goes on playing it), below 1 the first.
    std::int32_t PlayableLevel(std::int32_t level) const;

    std::int32_t GetID() const;
    const LevelInfo* GetLevel(std::int32_t id) const;
    const LevelInfo* GetLevel() const { return GetLevel(GetID()); }
    const LevelPropExplodeRate* GetCurLevelExplodeRate() const;

protected:
    void OnEnable() override;

private:
    std::int32_t curLevel = 1;
};

}  // namespace zp
