#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/core/Event.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneService.h"
#include "platform/core/Time.h"

namespace zp {

class RoutineScheduler;
class TweenManager;
class Scene;

// A prepared object that is copied to make zombies, bullets, effects, UI
// items. The builder constructs a fresh, independent tree under `parent` and
// wires its references; lifecycle hooks run once the whole copy is built.
struct Template {
    std::string name;
    std::function<GameObject*(Scene& scene, GameObject* parent)> build;

    explicit operator bool() const { return static_cast<bool>(build); }
};

// The one scene of the game: owns the root objects, runs the frame loop and
// the fixed physics step, and owns the routine and tween schedulers and the
// services (physics world, navigation world, UI input).
class Scene {
public:
    Scene();
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    // The scene most recently created and still alive.
    static Scene& Current();
    static Scene* CurrentOrNull();

    Time& time() { return time_; }
    const Time& time() const { return time_; }
    RoutineScheduler& routines() { return *routines_; }
    TweenManager& tweens() { return *tweens_; }

    // The scene's service of type T, or nullptr while it has none.
    template <typename T>
    T* FindService() const {
        return static_cast<T*>(FindService(&kServiceKey<T>));
    }
    // Hands `service` to the scene as its T; there must be none yet.
    template <typename T>
    T& AddService(std::unique_ptr<T> service) {
        T& added = *service;
        AddService(&kServiceKey<T>, std::move(service));
        return added;
    }

    // Creates an active object under `parent` (nullptr: a root).
    GameObject* CreateObject(std::string name, GameObject* parent = nullptr);
    // Finds an object by path from the roots ("Canvas/ImagePoint"), active or not.
    GameObject* Find(std::string_view path) const;
    // First component of type T anywhere in the scene, active or not.
    template <typename T>
    T* FindObjectOfType() const {
        for (const auto& root : roots_) {
            if (T* found = root->GetComponentInChildren<T>(true)) return found;
        }
        return nullptr;
    }
    std::size_t rootCount() const { return roots_.size(); }
    GameObject* GetRoot(std::size_t index) const { return roots_[index].get(); }

    // Makes a copy of a template. The copy's hooks (Awake, OnEnable) run
    // after the builder returns, so they see fully wired references.
    GameObject* Instantiate(const Template& tmpl, GameObject* parent = nullptr);
    // Runs `build` with lifecycle hooks held back, then fires them in
    // creation order (parents before children, components in order added).
    void Build(const std::function<void()>& build);

    // Deferred to the end of the frame: disable hooks, OnDestroy, then gone.
    void Destroy(GameObject* object);
    void Destroy(Component* component);

    // One frame of `realDeltaSeconds` real time.
    void Tick(float realDeltaSeconds);

    // Disables and destroys everything, running OnDisable and OnDestroy, so
    // components that save on disable do so. Idempotent.
    void Shutdown();

    // Raised at the start of every frame before any Update, and at its very
    // end, after the deferred destroys.
    Event<Scene> frameBegin;
    Event<Scene> frameEnd;

    std::size_t runningComponentCount() const { return runningCount_; }

    // Calls `visit(GameObject&)` for each object moved while watched since
    // the last call (see GameObject::AddTransformWatch), each once, and
    // empties the list. The watched objects below a moved one moved too.
    template <typename F>
    void TakeMoved(F&& visit) {
        const std::size_t n = moved_.size();
        for (std::size_t i = 0; i < n; ++i) {
            // Thousands of moved zombies are memory-bound: fetch a few ahead,
            // and the first watched object below those nearer still.
            if (i + 8 < n) __builtin_prefetch(moved_[i + 8]);
            if (i + 4 < n) __builtin_prefetch(moved_[i + 4]->firstWatched_);
            GameObject* object = moved_[i];
            object->movedSlot_ = -1;
            visit(*object);
        }
        moved_.clear();
    }
    // Counts changes of the layer of objects with watches (colliders).
    std::uint32_t layerChanges() const { return layerChanges_; }

    // The hooks the last Tick called: only components that declare them
    // (Ticks) are called at all.
    struct TickCounts {
        std::size_t updates = 0;
        std::size_t lateUpdates = 0;
        std::size_t fixedUpdates = 0;  // over all physics steps of the frame
    };
    const TickCounts& lastTickCounts() const { return tickCounts_; }

private:
    friend class GameObject;
    friend class Component;

    // Brings a component's hooks in line with its state: Awake once its object
    // is active, OnEnable / OnDisable as it starts or stops running.
    void Refresh(Component* component);
    std::unique_ptr<GameObject> DetachRoot(GameObject* root);
    void DestroyNow(GameObject* object);
    void DestroyNow(Component* component);
    void MarkDestroyed(GameObject* object);
    bool holdingHooks() const { return holdDepth_ > 0; }
    void ReleaseHeldHooks();
    void RunStarts();
    void FlushDestroyed();
    void Compact();
    using ComponentList = std::vector<Component*>;
    void Join(ComponentList& list, Component* c, std::int32_t Component::*slot);
    void Leave(ComponentList& list, Component* c, std::int32_t Component::*slot);
    static void Compact(ComponentList& list, std::int32_t Component::*slot);
    SceneService* FindService(const void* key) const;
    void NoteMoved(GameObject& object);
    void ForgetMoved(GameObject& object);
    void AddService(const void* key, std::unique_ptr<SceneService> service);

    Time time_;
    std::vector<std::unique_ptr<GameObject>> roots_;
    // Running components, each list in the order they started running, with
    // holes where one stopped during a frame (closed up between frames).
    ComponentList starting_;     // not yet started
    ComponentList updating_;     // declare Update
    ComponentList lateUpdating_; // declare LateUpdate
    ComponentList stepping_;     // declare FixedUpdate
    bool listsHaveHoles_ = false;
    std::size_t runningCount_ = 0;
    TickCounts tickCounts_;
    double fixedAccumulator_ = 0.0;
    std::vector<Ref<GameObject>> pendingObjectDestroy_;
    std::vector<Ref<Component>> pendingComponentDestroy_;
    std::vector<Ref<GameObject>> destroyingObjects_;      // the destroys being carried out
    std::vector<Ref<Component>> destroyingComponents_;
    std::vector<Ref<GameObject>> heldObjects_;  // created while hooks were held
    int holdDepth_ = 0;
    bool shutDown_ = false;
    std::unique_ptr<RoutineScheduler> routines_;
    std::unique_ptr<TweenManager> tweens_;
    struct Service {
        const void* key;
        std::unique_ptr<SceneService> service;
    };
    std::vector<Service> services_;  // in the order they were made
    std::vector<GameObject*> moved_;  // watched objects moved since the list was taken
    std::uint32_t layerChanges_ = 0;
    Scene* previous_ = nullptr;
};

}  // namespace zp
