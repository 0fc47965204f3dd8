#pragma once

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "data/GameData.h"
#include "host/AndroidHelper.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "support/GameFixture.h"

namespace zp::testing {

// The whole game on a save written beforehand: the player record (guides
// done, the three tutorial weapons chosen), the unlocked weapons and coins.
class ShopFixture : public GameFixture {
protected:
    void StartWith(int unlockLevel, int coins, std::vector<int> unlocked = {1007, 1014, 1001}) {
        PlayerInfo info(101, coins, unlockLevel, 1001, 1014, 1007, false, false, true, 0);
        info.guidance = Guidance(true, true, true, true, false, true);
        save.store().Set(GameData::PlayerString, info);
        save.store().Set(GameData::WeaponList, unlocked);
        Start();
    }

    // Depth first by name, inactive objects included.
    static GameObject* Named(GameObject* node, const std::string& name) {
        if (node->name == name) return node;
        for (std::size_t i = 0; i < node->childCount(); ++i) {
            if (GameObject* found = Named(node->GetChild(i), name)) return found;
        }
        return nullptr;
    }
    GameObject* Named(const std::string& owner, const std::string& name) const {
        for (std::size_t i = 0; i < scene->rootCount(); ++i) {
            if (GameObject* o = Named(scene->GetRoot(i), owner)) return Named(o, name);
        }
        return nullptr;
    }
    // Presses a button as the driver's click does; false when it was not taken.
    bool Press(const std::string& owner, const std::string& name) {
        GameObject* object = Named(owner, name);
        EXPECT_NE(object, nullptr) << owner << "/" << name;
        Button* button = object ? object->GetComponent<Button>() : nullptr;
        EXPECT_NE(button, nullptr) << owner << "/" << name;
        const bool taken = button && button->Press();
        Frames(1);
        return taken;
    }
    void Answer(const char* message) { ASSERT_TRUE(AndroidHelper::Instance->Receive(message)); }
    void Seconds(float s) { Frames(static_cast<int>(s * 60.0f + 0.5f)); }
};

}  // namespace zp::testing
