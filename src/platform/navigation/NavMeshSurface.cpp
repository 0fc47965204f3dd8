/*
 * Builds the mesh by itself at most once, on enabling or at Start, and leaves activation to
 * NavigationWorld.
 */
#include "platform/navigation/NavMeshSurface.h"

#include "platform/navigation/NavigationWorld.h"

namespace zp {

bool NavMeshSurface::Build() { return NavigationWorld::For(scene()).BuildSurface(*this); }

void NavMeshSurface::OnEnable() {
    NavigationWorld& world = NavigationWorld::For(scene());
    // Built before activation, so SurfaceEnabled can place the agents straight away.
    if (!buildAttempted_ && !geometry.empty()) world.BuildSurface(*this);
    world.SurfaceEnabled(*this);
}

void NavMeshSurface::Start() {
    // A failed attempt counts too and is not repeated.
    if (!buildAttempted_) NavigationWorld::For(scene()).BuildSurface(*this);
}

void NavMeshSurface::OnDisable() { NavigationWorld::For(scene()).SurfaceDisabled(*this); }

void NavMeshSurface::OnDestroy() {
    build_.reset();
    polygonCount_ = 0;
}

}  // namespace zp
