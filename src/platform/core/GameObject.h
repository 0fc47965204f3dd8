#pragma once

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace zp {

class Scene;

// A node of the scene graph: a name, an active flag, a transform relative to
// its parent, children and components. Owned by its parent (or the scene for
// roots); other holders keep a Ref.
class GameObject : public Lifetime {
    // What every move and every collision copy reads comes first, in the
    // object's first two cache lines: a crowd of thousands is memory-bound.
    GameObject* parent_ = nullptr;
    Vector3 localPosition_;
    Quaternion localRotation_;
    Vector3 localScale_ = Vector3::One();
    int watches_ = 0;              // transform watches here and below
    int ownWatches_ = 0;           // transform watches on this object
    std::int32_t movedSlot_ = -1;  // index in the scene's moved list while on it
    GameObject* firstWatched_ = nullptr;  // children with watches
    GameObject* nextWatched_ = nullptr;   // siblings with watches
    std::int32_t watchTag_ = -1;
    std::vector<std::unique_ptr<Component>> components_;

public:
    GameObject(Scene& scene, std::string name);
    ~GameObject() override;

    std::string name;

    // Collision layer by name; empty is the default layer. The name is
    // looked up once, when it is set (Run::LayerIndex); the collision world
    // takes a changed layer from its next step.
    const std::string& layer() const { return layer_; }
    void layer(std::string_view layerName);
    // The layer's index; -1 for a name the run does not know.
    int layerIndex() const { return layerIndex_; }

    Scene& scene() const { return *scene_; }

    // Hierarchy.
    GameObject* parent() const { return parent_; }
    std::size_t childCount() const { return children_.size(); }
    GameObject* GetChild(std::size_t index) const { return children_[index].get(); }
    // Creates an active child with the given name.
    GameObject* CreateChild(std::string childName);
    // Moves this object under `newParent` (nullptr: to the scene root). With
    // worldPositionStays the world transform is kept, otherwise the local one.
    void SetParent(GameObject* newParent, bool worldPositionStays = true);
    // Finds a descendant by a relative path ("Canvas/ImagePoint"), active or not.
    GameObject* Find(std::string_view path) const;
    // Path from the root, for messages ("Canvas/StartPanel").
    std::string Path() const;
    int GetSiblingIndex() const;
    // Moves this object behind its last sibling, under the same parent.
    void SetAsLastSibling();

    // Activation.
    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool value);

    // Transform: local values are stored; world values are derived.
    Vector3 localPosition() const { return localPosition_; }
    void localPosition(Vector3 value) { Set(localPosition_, value); }
    Quaternion localRotation() const { return localRotation_; }
    void localRotation(Quaternion value) { Set(localRotation_, value.Normalized()); }
    Vector3 localScale() const { return localScale_; }
    void localScale(Vector3 value) { Set(localScale_, value); }
    Vector3 localEulerAngles() const { return localRotation_.EulerAngles(); }
    void localEulerAngles(Vector3 degrees) { Set(localRotation_, Quaternion::Euler(degrees)); }

    Vector3 position() const;
    void position(Vector3 world);
    Quaternion rotation() const;
    void rotation(Quaternion world);
    Vector3 eulerAngles() const { return rotation().EulerAngles(); }
    void eulerAngles(Vector3 degrees) { rotation(Quaternion::Euler(degrees)); }
    Vector3 lossyScale() const;

    Vector3 forward() const { return rotation() * Vector3::Forward(); }
    Vector3 up() const { return rotation() * Vector3::Up(); }
    Vector3 right() const { return rotation() * Vector3::Right(); }
    void LookAt(Vector3 worldTarget, Vector3 worldUp = Vector3::Up());
    Vector3 TransformPoint(Vector3 local) const;
    Vector3 InverseTransformPoint(Vector3 world) const;
    Vector3 TransformDirection(Vector3 local) const { return rotation() * local; }

    // Components.
    template <typename T, typename... Args>
    T* AddComponent(Args&&... args) {
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = component.get();
        static_cast<Component*>(raw)->ticks_ = T::kTicks;
        Attach(std::move(component));
        return raw;
    }
    template <typename T>
    T* GetComponent() const {
        for (const auto& c : components_) {
            if (c->destroyed_) continue;
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        }
        return nullptr;
    }
    // Depth first, this object included.
    template <typename T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return nullptr;
        if (T* t = GetComponent<T>()) return t;
        for (const auto& child : children_) {
            if (T* t = child->GetComponentInChildren<T>(includeInactive)) return t;
        }
        return nullptr;
    }
    template <typename T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return;
        for (const auto& c : components_) {
            if (c->destroyed_) continue;
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        }
        for (const auto& child : children_) child->GetComponentsInChildren(out, includeInactive);
    }
    std::size_t componentCount() const { return components_.size(); }
    // In the order added; may be a destroyed one still waiting to go.
    Component* GetComponentAt(std::size_t index) const { return components_[index].get(); }

    bool destroyed() const { return destroyed_; }

    // For runtime components that follow their object's world transform (a
    // collider): while at least one watches, a change of the local transform
    // of this object or of any ancestor (or a new parent) puts the changed
    // object on its scene's list of moved objects, once until the list is
    // taken (Scene::TakeMoved). Objects nobody watches cost nothing to move.
    void AddTransformWatch();
    void RemoveTransformWatch();
    // Watches on this object and below it, and on this object alone.
    int transformWatches() const { return watches_; }
    int ownTransformWatches() const { return ownWatches_; }
    // The children with watches below them, as a list through their
    // nextWatchedSibling (a walk down to the watched objects touches no other).
    GameObject* firstWatchedChild() const { return firstWatched_; }
    GameObject* nextWatchedSibling() const { return nextWatched_; }
    // A number the watching system keeps with the object, so that it finds
    // its own records without going through the components (the collision
    // world: its first collider's slot). -1 until set.
    std::int32_t watchTag() const { return watchTag_; }
    void watchTag(std::int32_t value) { watchTag_ = value; }

private:
    friend class Scene;
    friend class Component;

    void Attach(std::unique_ptr<Component> component);
    void UpdateActiveInHierarchy(bool parentActive);
    // Runs the enable or disable hooks of every component below that no
    // longer matches its object's state; parents before children.
    void RefreshTree();
    std::unique_ptr<GameObject> DetachChild(GameObject* child);
    void Moved() {
        if (watches_ > 0 && movedSlot_ < 0) NoteMoved();
    }
    // A transform field takes a new value; writing the value it has (a
    // standing zombie's place every step) moves nothing.
    template <typename T>
    void Set(T& field, const T& value) {
        if (std::memcmp(&field, &value, sizeof(T)) == 0) return;
        field = value;
        Moved();
    }
    void NoteMoved();
    void AddWatchesUp(int count);
    void LinkWatched(GameObject* child);
    void UnlinkWatched(GameObject* child);

    Scene* scene_;
    std::vector<std::unique_ptr<GameObject>> children_;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool destroyed_ = false;
    std::string layer_;
    int layerIndex_ = 0;
    GameObject* previousWatched_ = nullptr;
};

}  // namespace zp
