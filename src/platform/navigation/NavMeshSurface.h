#pragma once

#include <memory>

#include "platform/core/Component.h"
#include "platform/navigation/NavMeshGeometry.h"

class dtNavMesh;

namespace zp {

class NavMeshBuild;
struct NavMeshBuildDeleter {
    void operator()(NavMeshBuild* build) const;
};

// The walkable ground of one battlefield environment, on the environment's
// root object. Geometry is in world coordinates (the object's transform is
// not applied). The mesh is built once: when the surface is enabled with
// geometry, else at its Start or when it is first needed (the geometry may
// be filled in after AddComponent); Build() builds again. Of the enabled
// surfaces the one enabled last is the active one: every agent walks on its
// mesh, and agents move over to the next active surface when it changes.
class NavMeshSurface : public Component {
public:
    NavMeshGeometry geometry;
    NavBuildSettings settings;

    // Builds (or rebuilds) the mesh from `geometry` and `settings`. Problems
    // are logged naming this object; false when the mesh has no polygons.
    bool Build();
    bool isBuilt() const { return build_ != nullptr; }
    int polygonCount() const { return polygonCount_; }
    // The built Detour mesh, for benchmarks that set the runtime against
    // plain Detour on the same ground; null before the build.
    const dtNavMesh* detourMesh() const;

protected:
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class NavigationWorld;

    std::unique_ptr<NavMeshBuild, NavMeshBuildDeleter> build_;
    int polygonCount_ = 0;
    bool buildAttempted_ = false;
};

}  // namespace zp
