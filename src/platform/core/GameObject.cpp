/*
 * Moves nodes about the scene tree, derives their world transforms and tells the scene when
 * activity or position changes. Ownership passes as a unique_ptr between a parent's children and
 * the scene's roots. World values are worked out on request by walking up to the root, so nothing
 * needs refreshing when an ancestor moves. Changes of activity first settle the flags of a whole
 * subtree, then hand its components to the scene. Watch counts run up the ancestors, so a move
 * knows at once whether anything below follows it.
 */
#include "platform/core/GameObject.h"

#include <algorithm>
#include <cassert>

#include "platform/core/Run.h"
#include "platform/core/Scene.h"

namespace zp {

GameObject::GameObject(Scene& scene, std::string name_) : name(std::move(name_)), scene_(&scene) {}

GameObject::~GameObject() {
    // Children and components go with their owner; hooks already ran.
    components_.clear();
    children_.clear();
    // Tested by slot, not by watches: removing the last watch leaves an object on the moved list.
    if (movedSlot_ >= 0) scene_->ForgetMoved(*this);
}

void GameObject::layer(std::string_view layerName) {
    if (layerName == layer_) return;
    layer_ = std::string(layerName);
    layerIndex_ = Run::Get().LayerIndex(layer_);
    // Colliders already in the world take it at the next step.
    if (ownWatches_ > 0) ++scene_->layerChanges_;
}

void GameObject::NoteMoved() { scene_->NoteMoved(*this); }

// Only a count that crosses zero changes the parent's list of watched children. The first watch (0
// to 1) links the object, a second (1 to 2) only counts, and dropping from 1 to 0 unlinks it.
void GameObject::AddWatchesUp(int count) {
    for (GameObject* o = this; o; o = o->parent_) {
        const bool was = o->watches_ > 0;
        o->watches_ += count;
        const bool is = o->watches_ > 0;
        if (was == is || !o->parent_) continue;
        if (is) {
            o->parent_->LinkWatched(o);
        } else {
            o->parent_->UnlinkWatched(o);
        }
    }
}

void GameObject::LinkWatched(GameObject* child) {
    child->previousWatched_ = nullptr;
    child->nextWatched_ = firstWatched_;
    if (firstWatched_) firstWatched_->previousWatched_ = child;
    firstWatched_ = child;
}

// The child must be linked here: one without a previous sibling is taken for the head, so an
// unlinked child would empty the whole list.
void GameObject::UnlinkWatched(GameObject* child) {
    if (child->previousWatched_) {
        child->previousWatched_->nextWatched_ = child->nextWatched_;
    } else {
        firstWatched_ = child->nextWatched_;
    }
    if (child->nextWatched_) child->nextWatched_->previousWatched_ = child->previousWatched_;
    child->nextWatched_ = child->previousWatched_ = nullptr;
}

void GameObject::AddTransformWatch() {
    ++ownWatches_;
    AddWatchesUp(1);
}

void GameObject::RemoveTransformWatch() {
    assert(ownWatches_ > 0);
    --ownWatches_;
    AddWatchesUp(-1);
}

GameObject* GameObject::CreateChild(std::string childName) { return scene_->CreateObject(std::move(childName), this); }

void GameObject::SetParent(GameObject* newParent, bool worldPositionStays) {
    if (newParent == parent_) return;
    // Refuses a parent that is this object or lies below it, before anything has changed; the tree
    // would otherwise own itself in a ring.
    for (GameObject* p = newParent; p; p = p->parent_) {
        assert(p != this && "an object cannot become its own descendant");
        if (p == this) return;
    }
    // Read while the old parent still applies, since all three derive from its chain.
    Vector3 worldPosition = position();
    Quaternion worldRotation = rotation();
    Vector3 worldScale = lossyScale();

    std::unique_ptr<GameObject> self =
        parent_ ? parent_->DetachChild(this) : scene_->DetachRoot(this);
    // The watches below this object now count under the new parent.
    if (watches_ > 0 && parent_) {
        // This object's own count stays the same, so the walk starts at the parent and the link is
        // changed by hand. With 3 watches here, each old ancestor loses 3 and each new one gains
        // 3.
        parent_->UnlinkWatched(this);
        parent_->AddWatchesUp(-watches_);
    }
    parent_ = newParent;
    if (watches_ > 0 && parent_) {
        parent_->LinkWatched(this);
        parent_->AddWatchesUp(watches_);
    }
    if (newParent) {
        newParent->children_.push_back(std::move(self));
    } else {
        scene_->roots_.push_back(std::move(self));
    }
    if (worldPositionStays) {
        position(worldPosition);
        rotation(worldRotation);
        // A world scale of 6 under a parent scale of 2 becomes 3 locally; on an axis where the
        // parent is nearly zero, the world value is kept undivided.
        Vector3 parentScale = parent_ ? parent_->lossyScale() : Vector3::One();
        auto safeDiv = [](float a, float b) { return std::fabs(b) > 1e-9f ? a / b : a; };
        localScale_ = {safeDiv(worldScale.x, parentScale.x), safeDiv(worldScale.y, parentScale.y),
                       safeDiv(worldScale.z, parentScale.z)};
    }
    // Needed even when no local value changed, because the new parent alone moves the object in
    // the world.
    Moved();
    bool wasActive = activeInHierarchy_;
    UpdateActiveInHierarchy(parent_ ? parent_->activeInHierarchy_ : true);
    if (wasActive != activeInHierarchy_) RefreshTree();
}

std::unique_ptr<GameObject> GameObject::DetachChild(GameObject* child) {
    auto it = std::find_if(children_.begin(), children_.end(), [&](const auto& c) { return c.get() == child; });
    assert(it != children_.end());
    std::unique_ptr<GameObject> owned = std::move(*it);
    children_.erase(it);
    return owned;
}

// Takes the first live child that matches each part and never backs up: with two children "A",
// "A/B" searches only the first. A missing part or an empty path gives nullptr.
GameObject* GameObject::Find(std::string_view path) const {
    const GameObject* node = this;
    while (!path.empty() && node) {
        std::size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const GameObject* next = nullptr;
        for (const auto& child : node->children_) {
            if (!child->destroyed_ && child->name == part) {
                next = child.get();
                break;
            }
        }
        node = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<GameObject*>(node == this ? nullptr : node);
}

std::string GameObject::Path() const { return parent_ ? parent_->Path() + "/" + name : name; }

int GameObject::GetSiblingIndex() const {
    const auto& list = parent_ ? parent_->children_ : scene_->roots_;
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (list[i].get() == this) return static_cast<int>(i);
    }
    return -1;
}

void GameObject::SetAsLastSibling() {
    auto& list = parent_ ? parent_->children_ : scene_->roots_;
    auto it = std::find_if(list.begin(), list.end(), [&](const auto& o) { return o.get() == this; });
    // Rotating keeps the others in order: moving B in A, B, C, D gives A, C, D, B.
    if (it != list.end()) std::rotate(it, it + 1, list.end());
}

void GameObject::SetActive(bool value) {
    if (activeSelf_ == value) return;
    activeSelf_ = value;
    bool wasActive = activeInHierarchy_;
    // The flags below are all settled before a hook runs. Under an inactive parent the effective
    // state stays false, so no hooks follow.
    UpdateActiveInHierarchy(parent_ ? parent_->activeInHierarchy_ : true);
    if (wasActive != activeInHierarchy_) RefreshTree();
}

void GameObject::UpdateActiveInHierarchy(bool parentActive) {
    activeInHierarchy_ = parentActive && activeSelf_ && !destroyed_;
    for (auto& child : children_) child->UpdateActiveInHierarchy(activeInHierarchy_);
}

void GameObject::RefreshTree() {
    // Indexed loops: hooks may add components or children while we walk.
    for (std::size_t i = 0; i < components_.size(); ++i) scene_->Refresh(components_[i].get());
    for (std::size_t i = 0; i < children_.size(); ++i) children_[i]->RefreshTree();
}

void GameObject::Attach(std::unique_ptr<Component> component) {
    // Set before Refresh, whose hooks may ask for their object.
    component->owner_ = this;
    components_.push_back(std::move(component));
    scene_->Refresh(components_.back().get());
    if (scene_->holdingHooks()) scene_->heldObjects_.push_back(Ref<GameObject>(this));
}

Vector3 GameObject::position() const { return parent_ ? parent_->TransformPoint(localPosition_) : localPosition_; }

void GameObject::position(Vector3 world) { Set(localPosition_, parent_ ? parent_->InverseTransformPoint(world) : world); }

Quaternion GameObject::rotation() const { return parent_ ? parent_->rotation() * localRotation_ : localRotation_; }

void GameObject::rotation(Quaternion world) {
    // World is parent times local, so the parent's inverse goes on the left.
    Set(localRotation_, (parent_ ? parent_->rotation().Inverse() * world : world).Normalized());
}

Vector3 GameObject::lossyScale() const {
    return parent_ ? Vector3::Scale(parent_->lossyScale(), localScale_) : localScale_;
}

void GameObject::LookAt(Vector3 worldTarget, Vector3 worldUp) {
    Vector3 direction = worldTarget - position();
    // Closer than about 1e-6 units there is no usable direction, so the rotation stays.
    if (direction.SqrMagnitude() < 1e-12f) return;
    rotation(Quaternion::LookRotation(direction, worldUp));
}

// Scales, then rotates, then translates; InverseTransformPoint undoes these in reverse order.
Vector3 GameObject::TransformPoint(Vector3 local) const {
    return position() + rotation() * Vector3::Scale(lossyScale(), local);
}

Vector3 GameObject::InverseTransformPoint(Vector3 world) const {
    Vector3 s = lossyScale();
    Vector3 v = rotation().Inverse() * (world - position());
    // A flattened axis has lost its coordinate, so it gives 0 instead of a huge or infinite value.
    auto safeDiv = [](float a, float b) { return std::fabs(b) > 1e-9f ? a / b : 0.0f; };
    return {safeDiv(v.x, s.x), safeDiv(v.y, s.y), safeDiv(v.z, s.z)};
}

}  // namespace zp
