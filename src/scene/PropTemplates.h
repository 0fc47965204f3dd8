#pragma once

#include <vector>

#include "platform/core/Scene.h"

namespace zp {

// Templates of the props and field objects in the pool: the collect effect
// "effect_daojusgouji01", the indicators "kuang01" and "yuan", the black
// hole "effect_heidongdan", the freeze "effect_bingdongdan02", the swamp
// "effect_zhaoze_Bullte", the barrel "barrel_01" and its explosion
// "effect_youtongzha", the power grid "effect_dianwang", the fence preview
// "Fence" and the fence "zhanlan 1", the gas bomb "DuQiPing" and its cloud
// "effect_huoyanpingbao", the shield shards "effect_pingzhangsui", the split
// burst "effect_fenlie", the bonfire "effect_huoyandui" and the pick-ups
// "effect_heidongdan01", "effect_bingdongdan01" and "MarshProp".
std::vector<Template> PropTemplates();

// Template values of the props, shared by the scene and its tests.
namespace prop_tuning {
inline constexpr float kIndicatorRadius = 2.5f;
inline constexpr float kRoadHalfWidth = 11.3f;  // rectangle props span the road from x = -1.27
inline constexpr float kBlackHoleTouch = 1.4f;  // radius of the hole's trigger
inline constexpr float kSwampRadius = 3.0f;
inline constexpr float kFenceDepth = 0.35f;     // half depth of the fence's and the grid's volume
}  // namespace prop_tuning

}  // namespace zp
