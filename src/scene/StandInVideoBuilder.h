#pragma once

// The overlay of the development host's stand-in video, over every screen
// and dialog.

namespace zp {

class GameObject;
class StandInVideo;

StandInVideo* BuildStandInVideo(GameObject* canvas);

}  // namespace zp
