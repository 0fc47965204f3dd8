#include "scene/CopyVariety.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "support/FreshRun.h"

namespace zp {
namespace {

// Which copy's look (its number in play) `model` wears, searched among the first looks.
std::optional<std::uint32_t> LookNumber(Scene& scene, const GameObject& model) {
    GameObject* probe = scene.CreateObject("probe");
    for (std::uint32_t n = 1; n < 1'000'000; ++n) {
        CopyVariety::Apply(*probe, n);
        if (probe->localScale() == model.localScale() && probe->localRotation() == model.localRotation()) return n;
    }
    return std::nullopt;
}

// A pool may build copies ahead at a battle's start: the looks (and so where
// a thrower's raised hand lets go of its bottle) are numbered in the order
// the copies come into play, as copies made at their first use were, not in
// the order they were built.
TEST(CopyVariety, LooksAreNumberedInTheOrderCopiesComeIntoPlay) {
    testing::FreshRun run;
    Scene scene;
    GameObject* models[3] = {};
    for (GameObject*& model : models) {
        scene.Build([&] {
            model = scene.CreateObject("Model");
            model->AddComponent<CopyVariety>();
            model->SetActive(false);  // a copy made ahead, waiting in its pool
        });
        EXPECT_EQ(model->localScale(), Vector3::One()) << "no look before it comes into play";
    }
    for (int i : {2, 0, 1}) models[i]->SetActive(true);
    const auto first = LookNumber(scene, *models[2]);
    ASSERT_TRUE(first.has_value());
    EXPECT_EQ(LookNumber(scene, *models[0]), *first + 1);
    EXPECT_EQ(LookNumber(scene, *models[1]), *first + 2);
    // Its look stays through its later lives.
    const Vector3 scale = models[0]->localScale();
    models[0]->SetActive(false);
    models[0]->SetActive(true);
    EXPECT_EQ(models[0]->localScale(), scale);
}

}  // namespace
}  // namespace zp
