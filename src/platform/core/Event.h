#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace zp {

// Handle returned by Event::Add; 0 never names a listener.
using ListenerId = std::uint64_t;

// A listener list raised with zero or more arguments. A raise calls every
// listener that was registered when it began, in order of registration, even
// one that an earlier listener removed meanwhile; listeners added during a
// raise wait for the next one.
template <typename... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    ListenerId Add(Handler handler) {
        ListenerId id = ++lastId_;
        listeners_.push_back(Entry{id, std::make_shared<Handler>(std::move(handler))});
        return id;
    }

    void Remove(ListenerId id) {
        if (id == 0) return;
        for (auto& entry : listeners_) {
            if (entry.id == id) MarkRemoved(entry);
        }
        Compact();
    }

    void RemoveAll() {
        for (auto& entry : listeners_) {
            if (entry.id != 0) MarkRemoved(entry);
        }
        Compact();
    }

    bool Empty() const {
        for (const auto& entry : listeners_) {
            if (entry.id != 0) return false;
        }
        return true;
    }

    std::size_t Count() const {
        std::size_t n = 0;
        for (const auto& entry : listeners_) n += entry.id != 0 ? 1 : 0;
        return n;
    }

    void Raise(Args... args) {
        ++raising_;
        const std::uint64_t began = ++clock_;
        // Entries are only appended or marked while raising, so indices below
        // the starting size stay valid.
        const std::size_t count = listeners_.size();
        for (std::size_t i = 0; i < count; ++i) {
            // Skip only what was removed before this raise began.
            if (listeners_[i].id == 0 && listeners_[i].removedAt < began) continue;
            // Hold the handler: it may remove itself, and an Add may reallocate.
            std::shared_ptr<Handler> handler = listeners_[i].handler;
            (*handler)(args...);
        }
        --raising_;
        Compact();
    }

private:
    struct Entry {
        ListenerId id;
        std::shared_ptr<Handler> handler;
        std::uint64_t removedAt = 0;  // clock value of the removal
    };

    void MarkRemoved(Entry& entry) {
        entry.id = 0;
        entry.removedAt = ++clock_;
    }

    void Compact() {
        if (raising_ > 0) return;
        std::erase_if(listeners_, [](const Entry& e) { return e.id == 0; });
    }

    std::vector<Entry> listeners_;
    ListenerId lastId_ = 0;
    int raising_ = 0;
    std::uint64_t clock_ = 0;
};

}  // namespace zp
