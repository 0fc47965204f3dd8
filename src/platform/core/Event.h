#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "platform/core/SmallFunction.h"

namespace zp {

namespace event_detail {

// The listener list behind an Event, shared with the connections into it so
// that a connection may outlive its event.
class ListBase {
public:
    virtual ~ListBase() = default;
    virtual void Disconnect(std::uint64_t id) = 0;
    virtual bool Has(std::uint64_t id) const = 0;
};

}  // namespace event_detail

// One listener of an Event, held: the listener stays while the connection
// lives and goes when it is destroyed, assigned over or disconnected. Keep
// it as a member of whatever the listener calls into, so the subscription
// ends with its owner (a component's own members go when the component is
// destroyed; Component::WhileEnabled ends it when the component is
// disabled). Move-only; an empty connection and one that outlived its event
// are harmless.
class [[nodiscard]] Connection {
public:
    Connection() = default;
    Connection(Connection&& other) noexcept : list_(std::move(other.list_)), id_(std::exchange(other.id_, 0)) {}
    Connection& operator=(Connection&& other) noexcept {
        if (this != &other) {
            Disconnect();
            list_ = std::move(other.list_);
            id_ = std::exchange(other.id_, 0);
        }
        return *this;
    }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;
    ~Connection() { Disconnect(); }

    void Disconnect() {
        if (auto list = list_.lock()) list->Disconnect(id_);
        list_.reset();
        id_ = 0;
    }
    // The event is alive and still has this listener.
    bool connected() const {
        auto list = list_.lock();
        return list && list->Has(id_);
    }

private:
    template <typename, typename...>
    friend class Event;
    Connection(std::weak_ptr<event_detail::ListBase> list, std::uint64_t id) : list_(std::move(list)), id_(id) {}

    std::weak_ptr<event_detail::ListBase> list_;
    std::uint64_t id_ = 0;
};

// A listener list raised with zero or more arguments. Anyone may listen;
// only `Owner` raises it (as in signal libraries: the owner keeps the raise,
// the world gets a way to subscribe).
//
// A raise calls every listener that was registered when it began, in order
// of registration, even one that an earlier listener removed meanwhile;
// listeners added during a raise wait for the first raise that begins after
// it (and any raise it runs inside) has ended. Removing during a raise, the
// raising listener included, is safe.
//
// A listener's captures live in the list's own places (up to
// SmallFunction::kInline bytes) or in a recycled block, and a removed
// listener's place serves the next one: a pooled object that adds its
// listeners again in each life allocates nothing.
template <typename Owner, typename... Args>
class Event {
public:
    using Handler = SmallFunction<void(Args...)>;

    Event() : list_(std::make_shared<List>()) {}
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    // Adds a listener for as long as the returned connection lives.
    [[nodiscard]] Connection Connect(Handler handler) {
        return Connection(list_, list_->Add(std::move(handler)));
    }

    // Adds a listener that stays until RemoveAll: for lists whose owner
    // clears them at a known moment (a zombie's death list when it dies).
    void Add(Handler handler) { list_->Add(std::move(handler)); }

    void RemoveAll() { list_->RemoveAll(); }

    bool Empty() const { return list_->Count() == 0; }
    std::size_t Count() const { return list_->Count(); }

private:
    friend Owner;

    void Raise(Args... args) {
        // The list stays alive through the raise even if a listener destroys the event.
        std::shared_ptr<List> list = list_;
        list->Raise(false, args...);
    }

    // Raises the listeners registered now and removes them as the raise
    // begins: for a list that belongs to one stage of its owner's life (a
    // pooled zombie's death). A listener added during this raise belongs to
    // the next stage: it is not called now and stays for the next raise.
    void RaiseOnce(Args... args) {
        std::shared_ptr<List> list = list_;
        list->Raise(true, args...);
    }

    // Listeners are held in place, in the order added. Those added while a
    // raise runs wait in a list of their own until the outermost raise ends,
    // so the listeners being called never move; removed ones are marked and
    // go once no raise runs.
    class List final : public event_detail::ListBase {
    public:
        // Room for a few listeners is made with the event, so that the
        // first listeners of an object made ahead (a pooled copy's first
        // life) allocate nothing when they are added in play.
        static constexpr std::size_t kRoomMade = 4;
        List() { listeners_.reserve(kRoomMade); }

        std::uint64_t Add(Handler handler) {
            const std::uint64_t id = ++lastId_;
            (raising_ > 0 ? adding_ : listeners_).push_back(Entry{id, std::move(handler)});
            return id;
        }

        void Disconnect(std::uint64_t id) override {
            if (id == 0) return;
            for (auto* list : {&listeners_, &adding_}) {
                for (auto& entry : *list) {
                    if (entry.id == id) MarkRemoved(entry);
                }
            }
            Compact();
        }

        bool Has(std::uint64_t id) const override {
            if (id == 0) return false;
            for (const auto* list : {&listeners_, &adding_}) {
                for (const auto& entry : *list) {
                    if (entry.id == id) return true;
                }
            }
            return false;
        }

        void RemoveAll() {
            for (auto* list : {&listeners_, &adding_}) {
                for (auto& entry : *list) {
                    if (entry.id != 0) MarkRemoved(entry);
                }
            }
            Compact();
        }

        std::size_t Count() const {
            std::size_t n = 0;
            for (const auto* list : {&listeners_, &adding_}) {
                for (const auto& entry : *list) n += entry.id != 0 ? 1 : 0;
            }
            return n;
        }

        // `once`: the listeners called are removed as the raise begins.
        void Raise(bool once, Args... args) {
            ++raising_;
            const std::uint64_t began = ++clock_;
            // Nothing is appended to or erased from this list while raising.
            const std::size_t count = listeners_.size();
            if (once) {
                // Marked after `began`: each is still called below.
                for (std::size_t i = 0; i < count; ++i) {
                    if (listeners_[i].id != 0) MarkRemoved(listeners_[i]);
                }
            }
            for (std::size_t i = 0; i < count; ++i) {
                // Skip only what was removed before this raise began.
                Entry& entry = listeners_[i];
                if (entry.id == 0 && entry.removedAt < began) continue;
                if (entry.handler) entry.handler(args...);
            }
            --raising_;
            Compact();
        }

    private:
        struct Entry {
            std::uint64_t id;  // 0 once removed
            Handler handler;
            std::uint64_t removedAt = 0;  // clock value of the removal
        };

        void MarkRemoved(Entry& entry) {
            entry.id = 0;
            entry.removedAt = ++clock_;
            ++removed_;
        }

        // Drops what removed listeners captured, takes their places out and
        // lets those added during the raise join; the lists keep their room.
        void Compact() {
            if (raising_ > 0 || (removed_ == 0 && adding_.empty())) return;
            // A handler's captures may add or remove listeners as they go:
            // held as a raise, and passes repeated until none is left to drop.
            ++raising_;
            for (bool dropped = true; dropped;) {
                dropped = false;
                for (auto* list : {&listeners_, &adding_}) {
                    for (std::size_t i = 0; i < list->size(); ++i) {
                        Entry& entry = (*list)[i];
                        if (entry.id != 0 || !entry.handler) continue;
                        Handler gone = std::move(entry.handler);
                        gone = nullptr;
                        dropped = true;
                    }
                }
            }
            --raising_;
            std::erase_if(listeners_, [](const Entry& e) { return e.id == 0; });
            for (Entry& entry : adding_) {
                if (entry.id != 0) listeners_.push_back(std::move(entry));
            }
            adding_.clear();
            removed_ = 0;
        }

        std::vector<Entry> listeners_;
        std::vector<Entry> adding_;  // added during a raise
        std::uint64_t lastId_ = 0;
        int raising_ = 0;
        std::size_t removed_ = 0;  // marked removed, not yet compacted away
        std::uint64_t clock_ = 0;
    };

    std::shared_ptr<List> list_;
};

}  // namespace zp
