#pragma once

#include <memory>

#include "platform/core/ObjectArena.h"

namespace zp {

// Base of everything that a checked handle may point at. The token dies with
// the object (or when it is marked destroyed), and every Ref to it reads empty.
class Lifetime {
public:
    ZP_ARENA_ALLOCATED
    // The token sits in the arena just after its object, where a handle's
    // check reads it with the object.
    Lifetime() : token_(std::allocate_shared<char>(ArenaAllocator<char>{}, 0)) {}
    Lifetime(const Lifetime&) = delete;
    Lifetime& operator=(const Lifetime&) = delete;
    virtual ~Lifetime() = default;

    bool IsAlive() const { return token_ != nullptr; }

protected:
    // Empties every handle at once, before the memory goes (deferred destroy).
    void EndLifetime() { token_.reset(); }

private:
    template <typename T>
    friend class Ref;
    std::shared_ptr<char> token_;
};

// A reference to a scene object or component that can outlive it: it reads as
// empty once the target is destroyed, like an engine reference going null.
template <typename T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : ptr_(target) {
        if (target) token_ = static_cast<const Lifetime*>(target)->token_;
    }
    template <typename U>
        requires std::is_convertible_v<U*, T*>
    Ref(const Ref<U>& other) : Ref(other.Get()) {}

    T* Get() const { return token_.expired() ? nullptr : ptr_; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const Ref& other) const { return Get() == other.Get(); }
    bool operator==(const T* other) const { return Get() == other; }
    void Reset() {
        ptr_ = nullptr;
        token_.reset();
    }

private:
    T* ptr_ = nullptr;
    std::weak_ptr<char> token_;
};

}  // namespace zp
