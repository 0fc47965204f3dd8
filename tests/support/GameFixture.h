#pragma once

#include <memory>

#include <gtest/gtest.h>

#include "data/GameData.h"
#include "data/ResourceManager.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "scene/GameSceneBuilder.h"
#include "support/FreshRun.h"
#include "support/RecordingHost.h"
#include "support/TempSave.h"

namespace zp::testing {

// The whole game scene in a fresh run on a fresh save, with a recording
// phone as host. Tests may write to the save before calling Start().
class GameFixture : public ::testing::Test {
protected:
    void TearDown() override { scene.reset(); }

    void Start() {
        scene = std::make_unique<Scene>();
        BuildGameScene(*scene);
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) scene->Tick(1.0f / 60.0f);
    }

    RecordingHost host;
    FreshRun run{TestRunSettings(&host)};
    TempSave save;
    std::unique_ptr<Scene> scene;
};

}  // namespace zp::testing
