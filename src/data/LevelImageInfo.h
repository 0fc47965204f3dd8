#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace zp {

class GameObject;
class Text;

// One cell of the level strip.
class ShowLevel : public Component {
public:
    Ref<GameObject> prior;    // marker, always kept hidden
    Ref<GameObject> current;  // marker of the level being played
    Ref<GameObject> next;     // marker of the cells beside it
    Ref<Text> levelText;

    void Show();
    void Hide();
    // A cell for level 0 stays hidden.
    void ShowText(int level, bool value);
};

// The strip of three cells: previous, current, next level.
class LevelImageInfo : public Component {
public:
    Ref<ShowLevel> prior;
    Ref<ShowLevel> current;
    Ref<ShowLevel> next;

    virtual void SetLevel(int curLevel);
};

}  // namespace zp
