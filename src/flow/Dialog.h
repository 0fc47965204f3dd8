#pragma once

#include "platform/core/Component.h"

namespace zp {

// Base of the dialogs that cover a battle: opening one freezes the battle
// (aiming locked, time scale 0, battle music off, HUD hidden).
class Dialog : public Component {
public:
    void Hide();

protected:
    // The step every dialog runs when it opens.
    virtual void EnableStep();
    // The step that lets the battle go on again (HUD and battle music back
    // when the battle panel shows); not every dialog runs it.
    virtual void DisableStep();

    void OnEnable() override { EnableStep(); }
    void OnDisable() override { DisableStep(); }
};

}  // namespace zp
