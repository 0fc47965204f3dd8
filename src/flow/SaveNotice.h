#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

namespace zp {

class GameObject;
class Text;

// A short notice on screen when progress could not be written to the save
// (a full disk, a file gone read-only): the game goes on with what it holds
// in memory, and the player knows it is not kept. Shown on every screen for
// a few real seconds after the last failed write. The same notice tells of a
// damaged saved value: played from its copy before the last write, or, with
// no good copy, from the defaults.
class SaveNotice : public Component {
public:
    static constexpr float kShownSeconds = 3.0f;

    Ref<GameObject> notice;  // the text's object, active while shown
    Ref<Text> text;

    enum class Kind { Failed, Restored, Lost };
    static std::string NoticeText(bool chinese, Kind kind = Kind::Failed);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Show(Kind kind);
    Routine HideLater();

    double hideAt_ = 0;  // real time
    bool hiding_ = false;  // the routine that hides the notice is running
    bool shownOnce_ = false;  // failures before the first enable have been shown
};

}  // namespace zp
