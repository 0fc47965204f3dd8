/*
 * Lets a drawn map serve one more frame if the matrix compares equal, then redraws.
 */
#include "frontend/SunMapRefresh.h"

namespace zp {

bool SunMapRefresh::Due(const Mat4& lightViewProj) {
    if (drawn_ && !kept_ && lightViewProj.m == view_.m) {
        kept_ = true;
        return false;
    }
    drawn_ = true;
    kept_ = false;
    view_ = lightViewProj;
    return true;
}

}  // namespace zp
