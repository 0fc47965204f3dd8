#pragma once

#include <atomic>
#include <mutex>

namespace zp {

// Lazily created singleton base of the plain service objects. Creation is
// guarded by a per-type lock with a second check inside it, so two threads
// can never create two instances.
template <typename T>
class ControlsBase {
public:
    static T& Instance() {
        T* instance = _instance.load(std::memory_order_acquire);
        if (!instance) {
            std::lock_guard<std::mutex> lock(_objLock);
            instance = _instance.load(std::memory_order_relaxed);
            if (!instance) {
                instance = new T();
                _instance.store(instance, std::memory_order_release);
            }
        }
        return *instance;
    }

    // Drops the instance; the next access creates a fresh one.
    static void Depose() {
        std::lock_guard<std::mutex> lock(_objLock);
        delete _instance.exchange(nullptr, std::memory_order_acq_rel);
    }

    static bool HasInstance() { return _instance.load(std::memory_order_acquire) != nullptr; }

protected:
    ControlsBase() = default;

private:
    static inline std::atomic<T*> _instance{nullptr};
    static inline std::mutex _objLock;
};

}  // namespace zp
