// When the sun's shadow map is drawn: every other frame while the sun's view
// holds still, at once when it moves or after the shadows were off.

#include "frontend/SunMapRefresh.h"

#include <gtest/gtest.h>

namespace zp {
namespace {

TEST(SunMapRefreshTest, TheMapIsKeptEveryOtherFrameWhileTheViewHolds) {
    Mat4 still;
    Mat4 moved = still;
    moved(0, 3) = 0.02f;  // a texel across: the camera shook
    enum Step { Still, Moved, Off };
    struct Case {
        Step step;
        bool drawn;
    };
    const Case frames[] = {
        {Still, true},  {Still, false}, {Still, true}, {Still, false},  // every other frame
        {Moved, true},  {Moved, false},                                 // a new view at once
        {Still, true},                                                  // and back, at once
        {Off, false},   {Still, true},  {Still, false},                 // after the shadows were off
        {Moved, true},  {Still, true},  {Moved, true},                  // a shaking view every frame
    };
    SunMapRefresh refresh;
    int frame = 0;
    for (const Case& c : frames) {
        ++frame;
        if (c.step == Off) {
            refresh.Forget();
            continue;
        }
        EXPECT_EQ(refresh.Due(c.step == Still ? still : moved), c.drawn) << "frame " << frame;
    }
}

}  // namespace
}  // namespace zp
