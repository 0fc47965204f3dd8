#pragma once

#include <string>
#include <typeinfo>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace zp {

namespace singleton_detail {
// Stops the program with a message naming the type (debug builds and tests).
[[noreturn]] void Missing(const std::type_info& type);
// Logs an error naming the type and both objects.
void Duplicate(const std::type_info& type, const Component& live, const Component& second);
}  // namespace singleton_detail

// The published instance of a scene-wide object. It reads like a pointer
// (`X::Instance->Do()`, `if (X::Instance)`, `X* x = X::Instance`), but
// reaching through an empty one stops a debug build with the type's name
// instead of skipping the work in silence. Test for it first only where the
// object may really be absent.
template <typename T>
class Published {
public:
    T* operator->() const { return &Get(); }
    T& operator*() const { return Get(); }
    T& Get() const {
#ifndef NDEBUG
        if (!ptr_) singleton_detail::Missing(typeid(T));
#endif
        return *ptr_;
    }
    T* get() const { return ptr_; }
    operator T*() const { return ptr_; }
    operator Ref<T>() const { return Ref<T>(ptr_); }
    explicit operator bool() const { return ptr_ != nullptr; }
    Published& operator=(T* value) {
        ptr_ = value;
        return *this;
    }

private:
    T* ptr_ = nullptr;
};

// How a scene-wide object becomes its type's Instance.
enum class Publication {
    AtCreation,  // itself, when it is created (just before its Awake)
    ByOthers,    // someone else assigns it (the weapon catalogue by the start-up)
};

// Base of a scene-wide object (a manager): one live component of its type,
// reached through the static `Instance`, which is published when the
// component is created and cleared when it is destroyed. A second one
// created while the first is live is reported in the error log and takes
// over, as the later assignment always did.
template <typename T, Publication publication = Publication::AtCreation>
class SceneSingleton : public Component {
public:
    static inline Published<T> Instance;

protected:
    SceneSingleton() = default;

private:
    void BeforeAwake() final {
        if constexpr (publication == Publication::AtCreation) {
            T* self = static_cast<T*>(this);
            if (T* live = Instance.get(); live && live != self) singleton_detail::Duplicate(typeid(T), *live, *self);
            Instance = self;
        }
    }
    void BeforeDestroy() final {
        if (Instance.get() == static_cast<T*>(this)) Instance = nullptr;
    }
};

}  // namespace zp
