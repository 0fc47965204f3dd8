#pragma once

namespace zp {

class Scene;

// Builds the game's one scene: managers, player, camera, battlefield
// environments and the UI, with every reference wired. Start-up runs first.
void BuildGameScene(Scene& scene);

}  // namespace zp
