#pragma once

namespace zp {

class GameObject;
class SettingsPanel;

// The settings panel over every screen, with its gear buttons on the start
// screen and in the pause dialog's panel.
SettingsPanel* BuildSettingsPanel(GameObject* hub, GameObject* startPanel, GameObject* pausePanel);

// The left-handed mirror of the battle's buttons (built after the HUD and
// the prop panel, whose elements it lists by name).
void BuildLeftHandedLayout(GameObject* gamePanel);

}  // namespace zp
