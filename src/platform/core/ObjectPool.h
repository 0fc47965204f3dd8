#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Scene.h"

namespace zp {

// A pool of reusable copies of named templates, living on a container
// object. Spawn hands out an idle copy (or makes one), Despawn takes it back:
// copies are deactivated and kept, never destroyed. Pools register by name.
class ObjectPool : public Component {
public:
    static constexpr Ticks kTicks = Ticks::Update;  // delayed returns
    explicit ObjectPool(std::string name) : poolName(std::move(name)) {}

    std::string poolName;

    // `keepUnderPool`: copies in use stay children of the pool's object;
    // otherwise they are handed out at the scene root. Idle copies are always
    // kept under the pool. `preload` copies are made at once.
    void AddTemplate(Template tmpl, bool keepUnderPool = true, int preload = 0);
    bool HasTemplate(std::string_view name) const;

    // An active copy of the template, or nullptr (with an error line) when
    // the pool holds no template of that name.
    GameObject* Spawn(std::string_view templateName);
    // Takes a copy back at once; objects not from this pool are left alone.
    void Despawn(GameObject* object);
    // Takes a copy back after `seconds` of game time.
    void DespawnAfter(GameObject* object, float seconds);

    // Makes copies of the template until at least `idle` of them wait to be
    // handed out, so that the next `idle` spawns make none (a template the
    // pool does not hold is left alone).
    void KeepIdle(std::string_view templateName, std::size_t idle);
    // Makes copies ahead for a stretch of play about to start (a battle):
    // every template keeps idle half again as many copies as it ever had out
    // at once, and at least `least(name)`. Growth then falls between
    // battles, where the pools may grow, not in the middle of one.
    void KeepHeadroom(const std::function<std::size_t(std::string_view)>& least);
    // The most copies of the template that were out at the same time.
    std::size_t MostOut(std::string_view templateName) const;

    bool IsSpawned(const GameObject* object) const;
    std::size_t SpawnedCount() const;
    std::size_t CopyCount(std::string_view templateName) const;

    static ObjectPool* Find(std::string_view name);

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    struct Copy {
        Ref<GameObject> object;
        bool spawned = false;
        bool handedOut = false;  // spawned at least once
    };
    struct Entry {
        Template tmpl;
        bool keepUnderPool = true;
        std::vector<Copy> copies;
        std::size_t out = 0;      // spawned now
        std::size_t mostOut = 0;  // the most spawned at once
    };
    struct Delayed {
        Ref<GameObject> object;
        double dueTime = 0;
    };

    Copy* FindCopy(const GameObject* object, Entry** entry = nullptr);
    const Copy* FindCopy(const GameObject* object) const;
    GameObject* MakeCopy(Entry& entry);
    // Drops the copies their users destroyed.
    void Forget(Entry& entry);

    // Looked up by string_view, so taking a copy by a long name allocates nothing.
    struct NameHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view name) const { return std::hash<std::string_view>{}(name); }
    };
    std::unordered_map<std::string, Entry, NameHash, std::equal_to<>> entries_;
    std::vector<Delayed> delayed_;
    std::vector<Delayed> dueScratch_;
};

}  // namespace zp
