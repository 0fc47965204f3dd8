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

// The per-frame work a component does. The scene calls Update, LateUpdate
// and FixedUpdate only on components whose class declares them in its
// `kTicks` (a derived class inherits its base's and adds its own):
//
//   static constexpr Ticks kTicks = Ticks::Update | Ticks::FixedUpdate;
//
// so a frame costs nothing for the many components that only react.
enum class Ticks : std::uint8_t {
    None = 0,
    Update = 1 << 0,
    LateUpdate = 1 << 1,
    FixedUpdate = 1 << 2,
};
constexpr Ticks operator|(Ticks a, Ticks b) {
    return static_cast<Ticks>(static_cast<std::uint8_t>(a) | static_cast<std::uint8_t>(b));
}
constexpr bool Has(Ticks set, Ticks one) {
    return (static_cast<std::uint8_t>(set) & static_cast<std::uint8_t>(one)) != 0;
}

// A behaviour attached to a scene object. The hooks follow the usual engine
// lifecycle:
//   Awake       once, when the object is first active in the hierarchy
//   OnEnable    each time the component becomes enabled and active
//   Start       once, at the start of the first frame it is running in
//   FixedUpdate every physics step; Update every frame; LateUpdate after all
//               Updates: each only when declared in kTicks (see Ticks)
//   OnDisable   each time it stops being enabled and active (routines and
//               WhileEnabled listeners stop first)
//   OnDestroy   once, when the object or the component is destroyed
class Component : public Lifetime {
public:
    static constexpr Ticks kTicks = Ticks::None;

    Component() = default;
    ~Component() override = default;

    // What the scene calls every frame and step: the class's kTicks.
    Ticks ticks() const { return ticks_; }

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
    // Makes room for `count` of them now (a pooled copy's component, built
    // ahead of its first life in play).
    void ReserveWhileEnabled(std::size_t count) { enabledConnections_.reserve(count); }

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
    bool running_ = false;  // enabled and active in the hierarchy: hooks are called
    bool destroyed_ = false;
    Ticks ticks_ = Ticks::None;
    // Indices in the scene's lists of components to start, to update, to
    // late-update and to step; -1 when not in that list.
    std::int32_t startSlot_ = -1;
    std::int32_t updateSlot_ = -1;
    std::int32_t lateSlot_ = -1;
    std::int32_t fixedSlot_ = -1;
    std::vector<Connection> enabledConnections_;  // see WhileEnabled
};

}  // namespace zp
