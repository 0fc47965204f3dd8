/*
 * Keeps a list of copies for each named template and moves them between idle and in use. Spawn
 * picks the first idle copy that still exists or builds one; Despawn, called directly or by Update
 * once a delay has run out, marks it idle and deactivates it. Users may destroy copies, so a
 * record can outlive its object until Forget drops it.
 */
#include "platform/core/ObjectPool.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

namespace zp {
namespace {

// Holds plain pointers, so a pool has to leave in OnDestroy or Find would read a destroyed one.
std::vector<ObjectPool*>& Registry() {
    static std::vector<ObjectPool*> pools;
    return pools;
}

}  // namespace

void ObjectPool::Awake() { Registry().push_back(this); }

void ObjectPool::OnDestroy() { std::erase(Registry(), this); }

ObjectPool* ObjectPool::Find(std::string_view name) {
    for (ObjectPool* pool : Registry()) {
        if (pool->poolName == name) return pool;
    }
    return nullptr;
}

// Adding a name again replaces its template but keeps the copies and counts, so Spawn may still
// hand out copies built from the old one.
void ObjectPool::AddTemplate(Template tmpl, bool keepUnderPool, int preload) {
    std::string name = tmpl.name;
    Entry& entry = entries_[name];
    entry.tmpl = std::move(tmpl);
    entry.keepUnderPool = keepUnderPool;
    for (int i = 0; i < preload; ++i) MakeCopy(entry);
}

bool ObjectPool::HasTemplate(std::string_view name) const { return entries_.find(name) != entries_.end(); }

// A spawned copy whose object is gone can no longer come back through Despawn, so its place in the
// out count is given up here. Erasing shifts the records, so Copy pointers held before the call go
// stale.
void ObjectPool::Forget(Entry& entry) {
    std::erase_if(entry.copies, [&](const Copy& c) {
        if (c.object) return false;
        if (c.spawned) --entry.out;
        return true;
    });
}

GameObject* ObjectPool::MakeCopy(Entry& entry) {
    GameObject* copy = nullptr;
    // Built inactive under the pool so its hooks wait until it is handed out.
    scene().Build([&] {
        copy = entry.tmpl.build(scene(), gameObject());
        if (copy) {
            copy->name = entry.tmpl.name;
            copy->SetActive(false);
        }
    });
    if (copy) entry.copies.push_back(Copy{Ref<GameObject>(copy), false});
    return copy;
}

GameObject* ObjectPool::Spawn(std::string_view templateName) {
    auto it = entries_.find(templateName);
    if (it == entries_.end()) {
        Log::Error("Pool \"{0}\" has no template \"{1}\"", poolName, templateName);
        return nullptr;
    }
    Entry& entry = it->second;
    Copy* idle = nullptr;
    for (Copy& copy : entry.copies) {
        if (!copy.spawned && copy.object) {
            idle = &copy;
            break;
        }
    }
    if (!idle) {
        // Copies destroyed by their users are forgotten before making more.
        Forget(entry);
        if (!MakeCopy(entry)) return nullptr;
        idle = &entry.copies.back();
    }
    // Marked before activation, so a hook that spawns again cannot get this same copy.
    idle->spawned = true;
    // The peak only rises: with 3 out and a peak of 3 both become 4, and one return later out is 3
    // again.
    entry.mostOut = std::max(entry.mostOut, ++entry.out);
    GameObject* object = idle->object.Get();
    // A copy made ahead takes the place among its siblings that a copy made
    // now would take: the walks over the scene meet it where they met one
    // made at its first use.
    if (!idle->handedOut) {
        idle->handedOut = true;
        object->SetAsLastSibling();
    }
    if (!entry.keepUnderPool) object->SetParent(nullptr, true);
    object->SetActive(true);
    return object;
}

void ObjectPool::KeepIdle(std::string_view templateName, std::size_t idle) {
    auto found = entries_.find(templateName);
    if (found == entries_.end()) return;
    Entry& entry = found->second;
    const auto waiting = static_cast<std::size_t>(
        std::count_if(entry.copies.begin(), entry.copies.end(), [](const Copy& c) { return !c.spawned && c.object; }));
    if (waiting >= idle) return;
    Forget(entry);
    for (std::size_t i = waiting; i < idle; ++i) {
        if (!MakeCopy(entry)) return;
    }
}

void ObjectPool::KeepHeadroom(const std::function<std::size_t(std::string_view)>& least) {
    for (auto& [name, entry] : entries_) {
        // The peak plus half of it, rounded up: a peak of 5 gives 5 + 3 = 8, unless least asks for
        // more. KeepIdle counts idle copies only, so those still out come on top.
        const std::size_t want = std::max(least(name), entry.mostOut + (entry.mostOut + 1) / 2);
        if (want > 0) KeepIdle(name, want);
    }
}

std::size_t ObjectPool::MostOut(std::string_view templateName) const {
    auto it = entries_.find(templateName);
    return it == entries_.end() ? 0 : it->second.mostOut;
}

ObjectPool::Copy* ObjectPool::FindCopy(const GameObject* object, Entry** owner) {
    for (auto& [name, entry] : entries_) {
        for (Copy& copy : entry.copies) {
            if (copy.object == object) {
                if (owner) *owner = &entry;
                return &copy;
            }
        }
    }
    return nullptr;
}

const ObjectPool::Copy* ObjectPool::FindCopy(const GameObject* object) const {
    return const_cast<ObjectPool*>(this)->FindCopy(object);
}

void ObjectPool::Despawn(GameObject* object) {
    if (!object) return;
    Entry* entry = nullptr;
    Copy* copy = FindCopy(object, &entry);
    if (!copy) return;
    // A second return of the same copy must not lower the unsigned count again, which could wrap
    // below zero.
    if (copy->spawned) {
        copy->spawned = false;
        --entry->out;
        object->SetActive(false);
        if (!entry->keepUnderPool || object->parent() != gameObject()) object->SetParent(gameObject(), false);
    }
    // Pending returns go even when the copy was already idle: one due at 5 s would otherwise cut
    // short a new use begun at 3 s.
    std::erase_if(delayed_, [&](const Delayed& d) { return d.object == object; });
}

void ObjectPool::DespawnAfter(GameObject* object, float seconds) {
    if (!object) return;
    delayed_.push_back(Delayed{Ref<GameObject>(object), scene().time().time + seconds});
}

void ObjectPool::Update() {
    if (delayed_.empty()) return;
    const double now = scene().time().time;
    dueScratch_.clear();
    // Due entries are copied out first, because Despawn erases from delayed_ and would break a
    // loop over it.
    for (const Delayed& d : delayed_) {
        if (d.dueTime <= now) dueScratch_.push_back(d);
    }
    if (dueScratch_.empty()) return;
    std::erase_if(delayed_, [&](const Delayed& d) { return d.dueTime <= now; });
    for (const Delayed& d : dueScratch_) {
        if (GameObject* object = d.object.Get()) Despawn(object);
    }
}

bool ObjectPool::IsSpawned(const GameObject* object) const {
    const Copy* copy = FindCopy(object);
    return copy && copy->spawned;
}

std::size_t ObjectPool::SpawnedCount() const {
    std::size_t n = 0;
    for (const auto& [name, entry] : entries_) {
        // Counted from the copies, since out still includes destroyed ones until Forget runs.
        for (const Copy& c : entry.copies) n += c.spawned && c.object ? 1 : 0;
    }
    return n;
}

std::size_t ObjectPool::CopyCount(std::string_view templateName) const {
    auto it = entries_.find(templateName);
    return it == entries_.end() ? 0 : it->second.copies.size();
}

}  // namespace zp
