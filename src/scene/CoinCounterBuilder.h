#pragma once

namespace zp {

class CoinText;
class GameObject;
class UIManager;

// The coin counter at the top left of every screen: the icon
// "Canvas/ImagePoint" that coins fly to and the number beside it; and, in
// front of the camera where the icon appears, the bursts a coin sets off as
// it arrives. Sets the hub's coinUI, coin1 and coin2; returns the counter's
// text for the coin manager.
CoinText* BuildCoinCounter(GameObject* canvas, GameObject* camera, UIManager& ui);

}  // namespace zp
