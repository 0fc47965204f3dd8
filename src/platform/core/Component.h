#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/Event.h"
#include "platform/core/Ref.h"

namespace zp {

class GameObject;
class Scene;
class Routine;
struct RoutineHandle;

// A behaviour attached to a scene object. The hooks follow the usual engine
// lifecycle:
//   Awake       once, when the object is first active in the hierarchy
//   OnEnable    each time the component becomes enabled and active
//   Start       once, before its first Update
//   FixedUpdate every physics step; Update every frame; LateUpdate after all Updates
//   OnDisable   each time it stops being enabled and active (routines stop here)
//   OnDestroy   once, when the object or the component is destroyed
class Component : public Lifetime {
public:
    Component() = default;
    ~Component() override = default;

    GameObject* gameObject() const { return owner_; }
    Scene& scene() const;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool value);
    bool IsActiveAndEnabled() const { return running_; }

    RoutineHandle StartCoroutine(Routine routine);
    void StopCoroutine(RoutineHandle handle);
    void StopAllCoroutines();

    // Keeps a listener until this component stops running (disabled,
    // deactivated or destroyed), before its OnDisable: the usual way to add
    // listeners and button bindings in OnEnable without removing them again.
    void WhileEnabled(Connection connection) { enabledConnections_.push_back(std::move(connection)); }

protected:
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void FixedUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

private:
    friend class GameObject;
    friend class Scene;

    // Runtime steps just before Awake, and when the component is destroyed
    // (before OnDestroy; also for one that never woke), for bases such as
    // SceneSingleton that publish and withdraw the component.
    virtual void BeforeAwake() {}
    virtual void BeforeDestroy() {}

    GameObject* owner_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool running_ = false;    // enabled and active in the hierarchy: hooks are called
    bool destroyed_ = false;
    std::int32_t slot_ = -1;  // index in the scene's list of running components
    std::vector<Connection> enabledConnections_;  // see WhileEnabled
};

}  // namespace zp
