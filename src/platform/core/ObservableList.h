#pragma once

#include <algorithm>
#include <vector>

#include "platform/core/Event.h"

namespace zp {

enum class ListChange { Added, Removed, Reset };

// A list that raises a change notification for every addition, removal and
// reset, after the change has been made.
template <typename T>
class ObservableList {
public:
    Event<ObservableList, ListChange, const T&> changed;

    void Add(T item) {
        items_.push_back(item);
        changed.Raise(ListChange::Added, items_.back());
    }

    // Removes the first occurrence; false when absent (nothing raised).
    bool Remove(const T& item) {
        auto it = std::find(items_.begin(), items_.end(), item);
        if (it == items_.end()) return false;
        T removed = *it;
        items_.erase(it);
        changed.Raise(ListChange::Removed, removed);
        return true;
    }

    void Clear() {
        items_.clear();
        changed.Raise(ListChange::Reset, T{});
    }

    bool Contains(const T& item) const { return std::find(items_.begin(), items_.end(), item) != items_.end(); }
    std::size_t size() const { return items_.size(); }
    bool empty() const { return items_.empty(); }
    const T& operator[](std::size_t i) const { return items_[i]; }
    auto begin() const { return items_.begin(); }
    auto end() const { return items_.end(); }
    // A copy to walk while the list may change underneath.
    std::vector<T> Snapshot() const { return items_; }

private:
    std::vector<T> items_;
};

}  // namespace zp
