/*
 * Keeps a scene's tree of objects and drives the hooks of their components through each frame.
 * Refresh compares a component's flags with its running state, calls the matching hooks and enters
 * or removes it in the lists that Tick walks by index. A component that leaves a list leaves a
 * null hole, so loops under way keep their place until Compact closes the gaps. Destroy only
 * queues a request; FlushDestroyed carries it out after the frame's late updates. The constructor
 * registers the scene as the run's current one, and the destructor puts the previous one back.
 */
#include "platform/core/Scene.h"

#include <algorithm>
#include <cassert>

#include "platform/core/Routine.h"
#include "platform/core/Run.h"
#include "platform/core/Tween.h"

namespace zp {

Time& Time::Get() { return Scene::Current().time(); }

Scene::Scene()
    : routines_(std::make_unique<RoutineScheduler>(time_)), tweens_(std::make_unique<TweenManager>(time_)) {
    Run& run = Run::Get();
    previous_ = run.scene();
    run.scene(this);
}

// Shutdown must come first, because disabling components still calls routines_->StopAll. The scene
// stays registered until the end, so hooks and destructors that run here can still reach it
// through Current.
Scene::~Scene() {
    Shutdown();
    tweens_.reset();
    routines_.reset();
    services_.clear();
    Run& run = Run::Get();
    if (run.scene() == this) run.scene(previous_);
}

Scene& Scene::Current() {
    Scene* current = Run::Get().scene();
    assert(current && "no scene");
    return *current;
}

Scene* Scene::CurrentOrNull() { return Run::Get().scene(); }

// The parent's child list or, without a parent, the root list owns the object; the returned
// pointer does not. A child of an inactive parent starts inactive.
GameObject* Scene::CreateObject(std::string name, GameObject* parent) {
    auto object = std::make_unique<GameObject>(*this, std::move(name));
    GameObject* raw = object.get();
    raw->parent_ = parent;
    raw->activeInHierarchy_ = parent ? parent->activeInHierarchy_ : true;
    if (parent) {
        parent->children_.push_back(std::move(object));
    } else {
        roots_.push_back(std::move(object));
    }
    return raw;
}

GameObject* Scene::Find(std::string_view path) const {
    std::size_t slash = path.find('/');
    std::string_view first = path.substr(0, slash);
    for (const auto& root : roots_) {
        if (root->destroyed_ || root->name != first) continue;
        if (slash == std::string_view::npos) return root.get();
        // Roots may share a name: when the rest of the path is not found under this one, the
        // search goes on with the next. For "a/b", first is "a" and "b" is looked up below it.
        if (GameObject* found = root->Find(path.substr(slash + 1))) return found;
    }
    return nullptr;
}

std::unique_ptr<GameObject> Scene::DetachRoot(GameObject* root) {
    auto it = std::find_if(roots_.begin(), roots_.end(), [&](const auto& r) { return r.get() == root; });
    assert(it != roots_.end());
    std::unique_ptr<GameObject> owned = std::move(*it);
    roots_.erase(it);
    return owned;
}

GameObject* Scene::Instantiate(const Template& tmpl, GameObject* parent) {
    GameObject* copy = nullptr;
    Build([&] { copy = tmpl.build(*this, parent); });
    return copy;
}

void Scene::Build(const std::function<void()>& build) {
    ++holdDepth_;
    build();
    // Builds can nest: with depth going 0, 1, 2, 1, 0, only the outermost one releases the hooks,
    // once the whole tree stands.
    if (--holdDepth_ == 0) ReleaseHeldHooks();
}

void Scene::ReleaseHeldHooks() {
    // Hooks may build more objects; those are appended and handled here too.
    for (std::size_t i = 0; i < heldObjects_.size(); ++i) {
        // An object destroyed since it was held reads empty here and is skipped.
        GameObject* object = heldObjects_[i].Get();
        if (!object) continue;
        for (std::size_t c = 0; c < object->components_.size(); ++c) Refresh(object->components_[c].get());
    }
    heldObjects_.clear();
}

void Scene::Refresh(Component* c) {
    if (holdingHooks()) return;
    GameObject* owner = c->owner_;
    if (!c->destroyed_ && owner->activeInHierarchy_ && !c->awoken_) {
        // Set before the hooks run, so a nested Refresh of the same component cannot wake it
        // twice. Waking needs an active owner but not an enabled component.
        c->awoken_ = true;
        c->BeforeAwake();
        c->Awake();
    }
    // Worked out after Awake, since that hook may have changed the flags it reads.
    bool shouldRun = !c->destroyed_ && c->enabled_ && owner->activeInHierarchy_;
    if (shouldRun && !c->running_) {
        c->running_ = true;
        ++runningCount_;
        // Start runs once in a component's life, so one that is enabled again skips this list.
        if (!c->started_) Join(starting_, c, &Component::startSlot_);
        if (Has(c->ticks_, Ticks::Update)) Join(updating_, c, &Component::updateSlot_);
        if (Has(c->ticks_, Ticks::LateUpdate)) Join(lateUpdating_, c, &Component::lateSlot_);
        if (Has(c->ticks_, Ticks::FixedUpdate)) Join(stepping_, c, &Component::fixedSlot_);
        c->OnEnable();
    } else if (!shouldRun && c->running_) {
        c->running_ = false;
        --runningCount_;
        Leave(starting_, c, &Component::startSlot_);
        Leave(updating_, c, &Component::updateSlot_);
        Leave(lateUpdating_, c, &Component::lateSlot_);
        Leave(stepping_, c, &Component::fixedSlot_);
        routines_->StopAll(c);
        c->enabledConnections_.clear();
        c->OnDisable();
    }
}

void Scene::Destroy(GameObject* object) {
    // Queued as a handle, so an object requested twice, or already gone with its parent, reads
    // empty at the flush and is not destroyed again.
    if (object) pendingObjectDestroy_.emplace_back(object);
}

void Scene::Destroy(Component* component) {
    if (component) pendingComponentDestroy_.emplace_back(component);
}

void Scene::MarkDestroyed(GameObject* object) {
    object->destroyed_ = true;
    for (auto& child : object->children_) MarkDestroyed(child.get());
}

void Scene::DestroyNow(GameObject* object) {
    if (!object->destroyed_) {
        // The whole subtree is marked before any hook runs, so a hook that looks around already
        // sees every object below as destroyed.
        MarkDestroyed(object);
        object->UpdateActiveInHierarchy(false);
        for (auto& c : object->components_) c->destroyed_ = true;
        object->RefreshTree();  // OnDisable everywhere below
    }
    // OnDestroy for every component that woke, then every handle reads empty.
    std::function<void(GameObject*)> finish = [&](GameObject* o) {
        for (auto& c : o->components_) {
            c->destroyed_ = true;
            c->BeforeDestroy();
            if (c->awoken_) {
                c->awoken_ = false;
                c->OnDestroy();
            }
            // Handles to a component still work during its own OnDestroy and read empty from here
            // on, before its memory goes.
            c->EndLifetime();
        }
        for (std::size_t i = 0; i < o->children_.size(); ++i) finish(o->children_[i].get());
        o->EndLifetime();
    };
    finish(object);
    if (object->parent_) {
        object->parent_->DetachChild(object);
    } else {
        // The returned owner is dropped at once, which frees the object and everything below it.
        DetachRoot(object);
    }
}

void Scene::DestroyNow(Component* component) {
    component->destroyed_ = true;
    // With destroyed_ set, Refresh finds that the component should not run and takes it through
    // the disabling branch if it was running.
    Refresh(component);
    component->BeforeDestroy();
    if (component->awoken_) {
        component->awoken_ = false;
        component->OnDestroy();
    }
    component->EndLifetime();
    auto& list = component->owner_->components_;
    std::erase_if(list, [&](const auto& c) { return c.get() == component; });
}

void Scene::FlushDestroyed() {
    // Destroying may queue more destroys (OnDestroy handlers); loop until quiet.
    // The lists trade places with kept ones, so their room serves the next frame.
    while (!pendingComponentDestroy_.empty() || !pendingObjectDestroy_.empty()) {
        // After the swap, destroys requested by hooks land in the pending list, not in the one
        // being walked.
        destroyingComponents_.swap(pendingComponentDestroy_);
        for (auto& ref : destroyingComponents_) {
            if (Component* c = ref.Get()) DestroyNow(c);
        }
        destroyingComponents_.clear();
        destroyingObjects_.swap(pendingObjectDestroy_);
        for (auto& ref : destroyingObjects_) {
            if (GameObject* o = ref.Get()) DestroyNow(o);
        }
        destroyingObjects_.clear();
    }
}

void Scene::Join(ComponentList& list, Component* c, std::int32_t Component::*slot) {
    c->*slot = static_cast<std::int32_t>(list.size());
    list.push_back(c);
}

// A negative slot means the component is not in the list, so leaving twice does no harm.
void Scene::Leave(ComponentList& list, Component* c, std::int32_t Component::*slot) {
    if (c->*slot < 0) return;
    list[static_cast<std::size_t>(c->*slot)] = nullptr;
    c->*slot = -1;
    listsHaveHoles_ = true;
}

void Scene::Compact(ComponentList& list, std::int32_t Component::*slot) {
    std::erase(list, nullptr);
    // Slots must match positions again after the erase: in [A, null, C], C moves from slot 2 to 1.
    for (std::size_t i = 0; i < list.size(); ++i) list[i]->*slot = static_cast<std::int32_t>(i);
}

void Scene::RunStarts() {
    // Components that a Start enables start in this same pass.
    for (std::size_t i = 0; i < starting_.size(); ++i) {
        Component* c = starting_[i];
        if (!c) continue;
        // Taken out before Start runs, so a Start that disables its own component finds slot -1
        // and leaves the list alone.
        starting_[i] = nullptr;
        c->startSlot_ = -1;
        if (!c->started_) {
            c->started_ = true;
            c->Start();
        }
    }
    starting_.clear();
}

void Scene::Compact() {
    if (!listsHaveHoles_) return;
    Compact(starting_, &Component::startSlot_);
    Compact(updating_, &Component::updateSlot_);
    Compact(lateUpdating_, &Component::lateSlot_);
    Compact(stepping_, &Component::fixedSlot_);
    listsHaveHoles_ = false;
}

void Scene::Tick(float realDeltaSeconds) {
    Compact();
    time_.unscaledDeltaTime = realDeltaSeconds;
    time_.deltaTime = realDeltaSeconds * time_.timeScale;
    time_.time += time_.deltaTime;
    time_.unscaledTime += realDeltaSeconds;
    ++time_.frameCount;
    tickCounts_ = {};

    frameBegin.Raise();
    RunStarts();

    // Components started this frame get their first physics step too.
    const float frameDelta = time_.deltaTime;
    // The cap limits how many physics steps one long frame can cause.
    fixedAccumulator_ += std::min(frameDelta, Time::maximumDeltaTime);
    constexpr double kTolerance = 1e-6;
    // With a step of 0.02 and 0.05 accumulated, two steps run and 0.01 is carried to the next
    // frame.
    while (fixedAccumulator_ + kTolerance >= Time::fixedDeltaTime) {
        fixedAccumulator_ -= Time::fixedDeltaTime;
        time_.fixedTime += Time::fixedDeltaTime;
        ++time_.fixedStepCount;
        time_.inFixedStep = true;
        // Code that reads deltaTime during a physics step gets the step's length; the frame's
        // value is put back after each step.
        time_.deltaTime = Time::fixedDeltaTime;
        for (std::size_t i = 0; i < stepping_.size(); ++i) {
            Component* c = stepping_[i];
            if (c && c->started_) {
                c->FixedUpdate();
                ++tickCounts_.fixedUpdates;
            }
        }
        // A service made during this step steps from the next one.
        for (std::size_t i = 0, n = services_.size(); i < n; ++i) {
            services_[i].service->PhysicsStep(Time::fixedDeltaTime);
        }
        routines_->ResumePhysicsStep();
        time_.inFixedStep = false;
        time_.deltaTime = frameDelta;
    }
    // The tolerance can start a step slightly early and leave a tiny negative remainder, which is
    // dropped here.
    if (fixedAccumulator_ < 0) fixedAccumulator_ = 0;

    for (std::size_t i = 0; i < updating_.size(); ++i) {
        Component* c = updating_[i];
        // A component enabled after RunStarts is already in this list but has not started, so it
        // waits until the next frame.
        if (c && c->started_) {
            c->Update();
            ++tickCounts_.updates;
        }
    }
    routines_->ResumeFrame();
    tweens_->Update(time_.deltaTime, time_.unscaledDeltaTime);
    for (std::size_t i = 0; i < lateUpdating_.size(); ++i) {
        Component* c = lateUpdating_[i];
        if (c && c->started_) {
            c->LateUpdate();
            ++tickCounts_.lateUpdates;
        }
    }
    FlushDestroyed();
    Compact();
    frameEnd.Raise();
}

void Scene::Shutdown() {
    if (shutDown_) return;
    // Set before the teardown, so a second call, such as the destructor's after an explicit one,
    // returns at once.
    shutDown_ = true;
    FlushDestroyed();
    while (!roots_.empty()) DestroyNow(roots_.front().get());
}

SceneService* Scene::FindService(const void* key) const {
    for (const Service& s : services_) {
        if (s.key == key) return s.service.get();
    }
    return nullptr;
}

void Scene::NoteMoved(GameObject& object) {
    object.movedSlot_ = static_cast<std::int32_t>(moved_.size());
    moved_.push_back(&object);
}

void Scene::ForgetMoved(GameObject& object) {
    const auto slot = static_cast<std::size_t>(object.movedSlot_);
    // The last entry fills the gap, so removal takes constant time but does not keep order: taking
    // A from [A, B, C] gives [C, B] with C at slot 0. The object must be in the list.
    moved_[slot] = moved_.back();
    moved_[slot]->movedSlot_ = object.movedSlot_;
    moved_.pop_back();
    // Comes last because the object may itself be the last entry, whose slot was just rewritten
    // above.
    object.movedSlot_ = -1;
}

void Scene::AddService(const void* key, std::unique_ptr<SceneService> service) {
    assert(!FindService(key) && "one service of a kind per scene");
    services_.push_back({key, std::move(service)});
}


}  // namespace zp
