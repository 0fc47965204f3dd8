/*
 * Keeps one program-wide flag, false until it is set.
 */
#include "scene/ArtSwitch.h"

namespace zp {
namespace {

bool drawsBodies = false;

}  // namespace

bool DrawsBodies() { return drawsBodies; }
void SetDrawsBodies(bool on) { drawsBodies = on; }

}  // namespace zp
