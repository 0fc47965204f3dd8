#pragma once

#include <cstdint>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace zp {

class Button;
class GameObject;
class Text;

// The statistics panel of the start screen: per weapon the shots, hits,
// head shots, accuracy and head-shot share; the kills by zombie kind; the
// best kill streak, levels passed, time played and coins earned and spent.
// Filled from the statistics each time it opens.
class StatisticsPanel : public Component {
public:
    Ref<Button> openButton;   // on the start screen
    Ref<Button> closeButton;  // on the panel
    Ref<GameObject> panel;    // shown while open

    // Columns of the weapon table, one line per weapon under a heading line.
    Ref<Text> weaponNames, shots, hits, headShots, accuracy, headShare;
    Ref<Text> kindNames, kindKills;          // zombie kinds 1 to 8
    Ref<Text> moreKindNames, moreKindKills;  // zombie kinds 9 to 16
    Ref<Text> overallNames, overall;         // the totals

    void Show();
    void Hide();
    bool IsOpen() const;
    // Writes the statistics into the columns in the game's language.
    void Fill();

    // "62%" (whole per cent, rounded down); "-" when there is no whole.
    static std::string Percent(std::int64_t part, std::int64_t whole);
    // "1 h 02 min", "12 min 05 s", "45 s"; in Chinese "1小时02分", "12分05秒", "45秒".
    static std::string PlayTime(double seconds, bool chinese = false);
    static std::string KindName(int qiality, bool chinese);

protected:
    void OnEnable() override;
};

}  // namespace zp
