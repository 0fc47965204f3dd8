#pragma once

#include <cstdint>

#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/core/Tween.h"
#include "props/Prop.h"

namespace zp {

class GameObject;

// The shield a shield zombie carries: it takes the bullets that hit it
// (it lies on the layer "Prop"), shakes at each, and breaks on the last.
class Shield : public Prop {
public:
    static constexpr float kShakeTime = 0.1f;

    std::int32_t hp = 3;          // hits left
    Ref<GameObject> nomarl;       // intact look
    Ref<GameObject> hurt;         // hit look
    Vector3 startPosition;        // declared; nothing reads it
    float distance = 0.15f;       // depth of the shake

    int HP() const { return hp; }
    // At 0 or less: the breaking sound, the shield gone, its shards on the ground.
    void HP(int value);
    void ShowNomarl();
    void PlayShieldShake();
    void OnEndShieldShake();
    void PropEffect() override;

protected:
    void OnEnable() override { ShowNomarl(); }
    void OnDisable() override;

private:
    Tween shake_;
};

}  // namespace zp
