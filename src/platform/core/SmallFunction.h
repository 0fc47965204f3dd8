/*
 * A null table pointer is what makes a holder empty; otherwise it points to one static table per
 * stored type, with functions to call, move and destroy the target. The constructor builds the
 * callable in the holder's own bytes or stores there only the address of a block, and the table
 * functions make the same choice at compile time through Inline, so both sides agree on what the
 * bytes mean. A move hands the target over and leaves the source empty.
 */
#pragma once

// A move-only function holder like std::function, for callbacks made all
// through play (tweens and their steps): a callable of up to kInline bytes
// lives inside the holder, a larger one in a block from the recycler, so
// making and dropping one allocates nothing in steady state.

#include <cstddef>
#include <new>
#include <type_traits>
#include <utility>

#include "platform/core/BlockRecycler.h"

namespace zp {

template <typename Signature>
class SmallFunction;

template <typename R, typename... Args>
class SmallFunction<R(Args...)> {
public:
    static constexpr std::size_t kInline = 48;

    SmallFunction() = default;
    SmallFunction(std::nullptr_t) {}
    template <typename F>
        requires(!std::is_same_v<std::remove_cvref_t<F>, SmallFunction> &&
                 std::is_invocable_r_v<R, std::decay_t<F>&, Args...>)
    SmallFunction(F&& f) {
        using Stored = std::decay_t<F>;
        // An empty std::function or null function pointer makes an empty holder.
        if constexpr (std::is_constructible_v<bool, const Stored&>) {
            if (!static_cast<bool>(f)) return;
        }
        if constexpr (Inline<Stored>()) {
            ::new (static_cast<void*>(storage_)) Stored(std::forward<F>(f));
        } else {
            void* block = BlockRecycler::Take(sizeof(Stored));
            ::new (block) Stored(std::forward<F>(f));
            *reinterpret_cast<void**>(storage_) = block;
        }
        // From here the holder counts as full. The table is also the one record of the stored
        // type, which the holder's own type does not carry.
        ops_ = &kOps<Stored>;
    }
    SmallFunction(SmallFunction&& other) noexcept { TakeFrom(other); }
    SmallFunction& operator=(SmallFunction&& other) noexcept {
        if (this != &other) {
            Reset();
            TakeFrom(other);
        }
        return *this;
    }
    SmallFunction& operator=(std::nullptr_t) noexcept {
        Reset();
        return *this;
    }
    SmallFunction(const SmallFunction&) = delete;
    SmallFunction& operator=(const SmallFunction&) = delete;
    ~SmallFunction() { Reset(); }

    explicit operator bool() const { return ops_ != nullptr; }
    // Calling an empty holder would follow a null table, so test it first. The call is const, yet
    // the target is reached as non-const and may change its own captures.
    R operator()(Args... args) const {
        return ops_->call(const_cast<unsigned char*>(storage_), std::forward<Args>(args)...);
    }

private:
    struct Ops {
        R (*call)(void* storage, Args&&... args);
        void (*move)(void* to, void* from) noexcept;  // leaves `from` destroyed
        void (*destroy)(void* storage) noexcept;
    };

    template <typename F>
    static constexpr bool Inline() {
        // Size is not the whole test: the holder's move is noexcept, so a small type whose move
        // may throw goes to a block too, where moving only copies an address.
        return sizeof(F) <= kInline && alignof(F) <= alignof(std::max_align_t) &&
               std::is_nothrow_move_constructible_v<F>;
    }
    template <typename F>
    static F& Target(void* storage) {
        if constexpr (Inline<F>()) {
            return *std::launder(reinterpret_cast<F*>(storage));
        } else {
            return *static_cast<F*>(*static_cast<void**>(storage));
        }
    }
    template <typename F>
    static constexpr Ops kOps{
        [](void* storage, Args&&... args) -> R {
            return static_cast<R>(Target<F>(storage)(std::forward<Args>(args)...));
        },
        [](void* to, void* from) noexcept {
            if constexpr (Inline<F>()) {
                F& source = Target<F>(from);
                ::new (to) F(std::move(source));
                source.~F();
            } else {
                *static_cast<void**>(to) = *static_cast<void**>(from);
            }
        },
        [](void* storage) noexcept {
            if constexpr (Inline<F>()) {
                Target<F>(storage).~F();
            } else {
                F* target = &Target<F>(storage);
                target->~F();
                BlockRecycler::Give(target, sizeof(F));
            }
        },
    };

    void Reset() noexcept {
        if (!ops_) return;
        const Ops* ops = ops_;
        // Cleared before the target is destroyed, so a destructor that reaches back to this holder
        // finds it empty.
        ops_ = nullptr;
        ops->destroy(storage_);
    }
    // Expects this holder to be empty, as it overwrites the storage without destroying anything.
    void TakeFrom(SmallFunction& other) noexcept {
        if (!other.ops_) return;
        other.ops_->move(storage_, other.storage_);
        ops_ = other.ops_;
        other.ops_ = nullptr;
    }

    alignas(std::max_align_t) unsigned char storage_[kInline];
    const Ops* ops_ = nullptr;
};

}  // namespace zp
