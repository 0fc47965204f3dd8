#pragma once

namespace zp {

class GameObject;
class StatisticsPanel;

// The STATS button of the start screen and the statistics panel it opens.
StatisticsPanel* BuildStatisticsPanel(GameObject* startPanel);

}  // namespace zp
