/*
 * Checks the order in which a Scene drives its objects: small components and services write hooks
 * they receive into a journal, which is compared with the expected list. Tests build objects with
 * CreateObject, CreateChild and AddComponent, change them with SetActive, SetEnabled or Destroy,
 * and call Tick to run one frame. Within a frame physics steps come first, then Update, then
 * LateUpdate, while destroys wait for the frame's end. The journal is held by raw pointer and
 * written to during teardown, so it must be declared before the scene. Further tests cover
 * transforms, lookup by path, templates and allocations.
 */
#include "platform/core/Scene.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/Log.h"
#include "platform/core/Routine.h"
#include "support/AllocationCounter.h"

namespace zp {
namespace {

// Writes every hook it receives into a shared journal.
class Probe : public Component {
public:
    // The scene calls only the per-frame hooks named here; with one left out, its override would
    // not run and its counter would stay at 0. Hooks such as Awake or OnDisable need no entry.
    static constexpr Ticks kTicks = Ticks::Update | Ticks::LateUpdate | Ticks::FixedUpdate;
    explicit Probe(std::vector<std::string>* journal, std::string tag = "p") : journal_(journal), tag_(tag) {}

    // Per-frame hooks are counted instead of journalled, so a journal holds only lifecycle hooks
    // and stays the same length however many frames a test runs.
    int updates = 0;
    int fixedUpdates = 0;
    int lateUpdates = 0;

protected:
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override { ++updates; }
    void FixedUpdate() override { ++fixedUpdates; }
    void LateUpdate() override {
        // After n whole frames both counters are n and Update makes its own n + 1, so this holds
        // only if Update ran exactly once since the last LateUpdate.
        EXPECT_EQ(lateUpdates + 1, updates);  // after this frame's Update
        ++lateUpdates;
    }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }

private:
    void Note(const char* hook) { journal_->push_back(tag_ + "." + hook); }
    std::vector<std::string>* journal_;
    std::string tag_;
};

using Journal = std::vector<std::string>;

// Awake and OnEnable run inside AddComponent, before it returns, while Start waits for the first
// Tick and comes in the same frame as the first Update.
TEST(SceneLifecycle, AddComponentOnActiveObjectAwakesAndEnablesAtOnceAndStartsOnFirstFrame) {
    Journal j;  // outlives the scene, whose shutdown still writes to it
    Scene scene;
    auto* probe = scene.CreateObject("a")->AddComponent<Probe>(&j);
    EXPECT_EQ(j, (Journal{"p.Awake", "p.OnEnable"}));
    scene.Tick(0.01f);
    EXPECT_EQ(j, (Journal{"p.Awake", "p.OnEnable", "p.Start"}));
    EXPECT_EQ(probe->updates, 1);
    scene.Tick(0.01f);
    EXPECT_EQ(probe->updates, 2);
    EXPECT_EQ(j.size(), 3u);  // Start only once
}

// The child's own flag stays true throughout; it is the parent's that holds Awake back. Activating
// the parent therefore wakes the child without a call on the child itself.
TEST(SceneLifecycle, InactiveObjectDefersAwakeUntilActivated) {
    Journal j;  // outlives the scene, whose shutdown still writes to it
    Scene scene;
    GameObject* parent = scene.CreateObject("parent");
    parent->SetActive(false);
    GameObject* child = parent->CreateChild("child");
    child->AddComponent<Probe>(&j);
    EXPECT_TRUE(j.empty());
    EXPECT_TRUE(child->activeSelf());
    EXPECT_FALSE(child->activeInHierarchy());
    parent->SetActive(true);
    EXPECT_EQ(j, (Journal{"p.Awake", "p.OnEnable"}));
}

// Each component gets its Awake and OnEnable as a pair before the next one is touched, so root1 is
// already enabled when root2 awakes. Deactivating goes through the tree in the same order, not in
// reverse.
TEST(SceneLifecycle, ActivationOrderIsParentsFirstThenChildrenComponentsInOrderAdded) {
    Journal j;  // outlives the scene, whose shutdown still writes to it
    Scene scene;
    GameObject* root = scene.CreateObject("root");
    root->SetActive(false);
    root->AddComponent<Probe>(&j, "root1");
    root->AddComponent<Probe>(&j, "root2");
    root->CreateChild("kid")->AddComponent<Probe>(&j, "kid");
    root->SetActive(true);
    EXPECT_EQ(j, (Journal{"root1.Awake", "root1.OnEnable", "root2.Awake", "root2.OnEnable", "kid.Awake",
                          "kid.OnEnable"}));
    j.clear();
    root->SetActive(false);
    EXPECT_EQ(j, (Journal{"root1.OnDisable", "root2.OnDisable", "kid.OnDisable"}));
}

// Awake depends only on the object being active; OnEnable, Start and Update also need the
// component enabled. The first Tick passes without a Start, which then comes in the first frame
// after SetEnabled(true).
TEST(SceneLifecycle, DisabledComponentAwakesButDoesNotRun) {
    Journal j;  // outlives the scene, whose shutdown still writes to it
    Scene scene;
    GameObject* object = scene.CreateObject("o");
    object->SetActive(false);
    auto* probe = object->AddComponent<Probe>(&j);
    probe->SetEnabled(false);
    object->SetActive(true);
    EXPECT_EQ(j, (Journal{"p.Awake"}));
    scene.Tick(0.1f);
    EXPECT_EQ(probe->updates, 0);
    probe->SetEnabled(true);
    scene.Tick(0.1f);
    EXPECT_EQ(j, (Journal{"p.Awake", "p.OnEnable", "p.Start"}));
    EXPECT_EQ(probe->updates, 1);
}

// The only OnDisable comes from the parent's deactivation. Switching the child's own flag off and
// on below an inactive parent changes nothing in the hierarchy, so no further hook runs.
TEST(SceneLifecycle, ChildOfInactiveParentStaysInactiveWhenSetActive) {
    Journal j;  // outlives the scene, whose shutdown still writes to it
    Scene scene;
    GameObject* parent = scene.CreateObject("parent");
    GameObject* child = parent->CreateChild("child");
    child->AddComponent<Probe>(&j);
    parent->SetActive(false);
    child->SetActive(false);
    child->SetActive(true);
    EXPECT_FALSE(child->activeInHierarchy());
    EXPECT_EQ(j, (Journal{"p.Awake", "p.OnEnable", "p.OnDisable"}));
}

TEST(SceneLifecycle, DestroyIsDeferredToTheEndOfTheFrameAndEmptiesHandles) {
    Journal j;  // outlives the scene, whose shutdown still writes to it
    Scene scene;
    GameObject* object = scene.CreateObject("doomed");
    object->CreateChild("kid")->AddComponent<Probe>(&j, "kid");
    auto* probe = object->AddComponent<Probe>(&j);
    // Ref handles become empty once their target is destroyed, so they can still be tested after
    // the Tick, when the raw pointers must no longer be dereferenced.
    Ref<GameObject> handle(object);
    Ref<Probe> probeHandle(probe);

    scene.Destroy(object);
    EXPECT_TRUE(handle);  // still there for the rest of the frame
    EXPECT_EQ(scene.Find("doomed"), object);
    scene.Tick(0.01f);
    EXPECT_FALSE(handle);
    EXPECT_FALSE(probeHandle);
    EXPECT_EQ(scene.Find("doomed"), nullptr);
    // The kid leads at first because its Probe was added first. Both still get Start, since the
    // destroy waits for the end of that frame. Teardown then goes from parent to child, with both
    // OnDisable calls done before the first OnDestroy.
    EXPECT_EQ(j, (Journal{"kid.Awake", "kid.OnEnable", "p.Awake", "p.OnEnable", "kid.Start", "p.Start",
                          "p.OnDisable", "kid.OnDisable", "p.OnDestroy", "kid.OnDestroy"}));
}

TEST(SceneLifecycle, DestroyingAComponentLeavesItsObject) {
    Journal j;  // outlives the scene, whose shutdown still writes to it
    Scene scene;
    GameObject* object = scene.CreateObject("o");
    auto* probe = object->AddComponent<Probe>(&j);
    // Passing a component instead of an object removes only that component, and this too waits for
    // the Tick; afterwards probe dangles, so the test asks the object and the journal.
    scene.Destroy(probe);
    scene.Tick(0.01f);
    EXPECT_EQ(object->GetComponent<Probe>(), nullptr);
    EXPECT_EQ(j.back(), "p.OnDestroy");
}

TEST(SceneLifecycle, ShutdownDisablesAndDestroysEverything) {
    Journal j;
    {
        Scene scene;
        scene.CreateObject("o")->AddComponent<Probe>(&j);
        scene.Shutdown();
        // No Start appears because no frame ran between AddComponent and Shutdown.
        EXPECT_EQ(j, (Journal{"p.Awake", "p.OnEnable", "p.OnDisable", "p.OnDestroy"}));
        scene.Shutdown();
    }
    // By now the scene's destructor has run as well: still four entries means that neither the
    // second Shutdown nor the destructor sent the hooks again.
    EXPECT_EQ(j.size(), 4u);
}

// On an active object AddComponent would call Awake at once, before the next line could set
// partner. Build delays the hooks until its callback has returned, so Awake can rely on references
// to objects created later in the same callback.
TEST(SceneLifecycle, BuildHoldsHooksUntilReferencesAreWired) {
    struct NeedsPartner : Component {
        Ref<GameObject> partner;
        bool sawPartner = false;
        void Awake() override { sawPartner = static_cast<bool>(partner); }
    };
    Scene scene;
    NeedsPartner* needs = nullptr;
    scene.Build([&] {
        needs = scene.CreateObject("a")->AddComponent<NeedsPartner>();
        needs->partner = scene.CreateObject("b");
    });
    EXPECT_TRUE(needs->sawPartner);
}

TEST(SceneTemplates, InstantiateMakesIndependentCopies) {
    Scene scene;
    // A template is a name and a function that builds a fresh tree under the given parent. Each
    // Instantiate runs it again, so the copies share no objects.
    Template zombie{"Zombie01", [](Scene& s, GameObject* parent) {
                        GameObject* root = s.CreateObject("Zombie01", parent);
                        root->CreateChild("Head")->localPosition({0, 1.7f, 0});
                        return root;
                    }};
    GameObject* pool = scene.CreateObject("Pool");
    GameObject* a = scene.Instantiate(zombie, pool);
    GameObject* b = scene.Instantiate(zombie, pool);
    ASSERT_NE(a, b);
    a->Find("Head")->localPosition({5, 5, 5});
    EXPECT_EQ(b->Find("Head")->localPosition(), Vector3(0, 1.7f, 0));
    EXPECT_EQ(pool->childCount(), 2u);
    // Both copies have the same path; the lookup gives the one made first.
    EXPECT_EQ(scene.Find("Pool/Zombie01/Head"), a->Find("Head"));
}

TEST(SceneFrameLoop, PhysicsStepsFollowAccumulatedGameTime) {
    struct Case {
        float timeScale;
        float frame;
        int frames;
        int expectedSteps;
    };
    // The expected counts follow from a step of 0.02 s. A frame of 0.05 s gives 2 steps and leaves
    // 0.01 s; the next makes that 0.06 s and gives 3 more, 5 in all. The capped hitch has a third
    // of a second to spend, which holds 16 steps (0.32 s).
    const Case cases[] = {
        {1.0f, 1.0f / 60.0f, 60, 50},  // one second
        {1.0f, 0.05f, 1, 2},           // remainder carried
        {1.0f, 0.05f, 2, 5},
        {0.5f, 1.0f / 60.0f, 60, 25},
        {0.0f, 1.0f / 60.0f, 60, 0},
        {1.0f, 1.0f, 1, 16},  // a long hitch is capped at a third of a second
    };
    for (const Case& c : cases) {
        Journal j;
        Scene scene;
        auto* probe = scene.CreateObject("o")->AddComponent<Probe>(&j);
        scene.time().timeScale = c.timeScale;
        for (int i = 0; i < c.frames; ++i) scene.Tick(c.frame);
        EXPECT_EQ(probe->fixedUpdates, c.expectedSteps) << "scale " << c.timeScale << " frame " << c.frame;
        EXPECT_EQ(probe->updates, c.frames);
        EXPECT_EQ(scene.time().frameCount, c.frames);
        EXPECT_NEAR(scene.time().unscaledTime, c.frame * c.frames, 1e-4);
        // Game time is not capped along with the physics: in the hitch case it still advances by
        // the full second although only 16 steps ran.
        EXPECT_NEAR(scene.time().time, c.frame * c.frames * c.timeScale, 1e-4);
    }
}

TEST(SceneHierarchy, WorldTransformFollowsParent) {
    Scene scene;
    GameObject* parent = scene.CreateObject("parent");
    parent->localPosition({10, 0, 0});
    parent->localEulerAngles({0, 90, 0});
    parent->localScale({2, 2, 2});
    GameObject* child = parent->CreateChild("child");
    child->localPosition({0, 0, 1});
    // Scale, then rotation, then translation: (0, 0, 1) doubles to (0, 0, 2), the 90 degree yaw
    // turns +z into +x, and the parent's 10 makes it x = 12.
    Vector3 world = child->position();
    EXPECT_NEAR(world.x, 12.0f, 1e-4);
    EXPECT_NEAR(world.z, 0.0f, 1e-4);
    Vector3 forward = parent->forward();
    EXPECT_NEAR(forward.x, 1.0f, 1e-5);

    child->position({0, 0, 0});
    EXPECT_NEAR(child->position().x, 0.0f, 1e-4);
    // Setting a world position goes back through the parent: the offset (-10, 0, 0) lies along the
    // parent's -z, and halving it for the scale gives z = -5.
    EXPECT_NEAR(child->localPosition().z, -5.0f, 1e-4);

    // Reparenting keeps the world place.
    child->SetParent(nullptr);
    EXPECT_NEAR(child->position().x, 0.0f, 1e-4);
    // With a null parent the child becomes a root, so its path is now just its name.
    EXPECT_EQ(scene.Find("child"), child);
}

TEST(SceneHierarchy, EulerAnglesRoundTripAndLookAt) {
    Scene scene;
    GameObject* o = scene.CreateObject("o");
    // Angles are read back in the range from 0 up to 360: 270 and 350 must not return as -90 and
    // -10.
    const Vector3 angles[] = {{0, 0, 0}, {10, 20, 30}, {0, 270, 0}, {350, 45, 5}, {45, 0, 0}};
    for (Vector3 a : angles) {
        o->localEulerAngles(a);
        Vector3 back = o->localEulerAngles();
        EXPECT_NEAR(back.x, a.x, 1e-3);
        EXPECT_NEAR(back.y, a.y, 1e-3);
        EXPECT_NEAR(back.z, a.z, 1e-3);
    }
    o->localPosition({0, 0, 0});
    o->LookAt({0, 0, -10});
    EXPECT_NEAR(o->forward().z, -1.0f, 1e-5);
    EXPECT_NEAR(o->eulerAngles().y, 180.0f, 1e-3);
}

TEST(SceneHierarchy, FindByPathSeesInactiveObjects) {
    Scene scene;
    GameObject* canvas = scene.CreateObject("Canvas");
    GameObject* point = canvas->CreateChild("ImagePoint");
    point->SetActive(false);
    EXPECT_EQ(scene.Find("Canvas/ImagePoint"), point);
    EXPECT_EQ(canvas->Find("ImagePoint"), point);
    EXPECT_EQ(scene.Find("Canvas/Missing"), nullptr);
    EXPECT_EQ(scene.Find("Nothing"), nullptr);
    EXPECT_EQ(point->Path(), "Canvas/ImagePoint");
}

TEST(SceneLifecycle, StartCoroutineOnInactiveComponentIsAnError) {
    struct Idle : Component {};
    Scene scene;
    GameObject* o = scene.CreateObject("sleeper");
    auto* idle = o->AddComponent<Idle>();
    o->SetActive(false);
    // Emptied first so that the match below can only come from this test. The log is shared
    // between tests, which is why stderr, muted for the expected error, is switched on again at
    // the end.
    Log::Clear();
    Log::SetStderr(false);
    auto routine = []() -> Routine { co_return; };
    EXPECT_FALSE(idle->StartCoroutine(routine()));
    EXPECT_TRUE(Log::Contains(LogLevel::Error, "sleeper"));
    Log::SetStderr(true);
}

// Writes its physics steps into a journal, and its end.
class JournalService : public SceneService {
public:
    JournalService(Journal* journal, std::string tag) : journal_(journal), tag_(std::move(tag)) {}
    // Runs while the scene is being torn down, so the journal must outlive the scene here too.
    ~JournalService() override { journal_->push_back(tag_ + ".gone"); }
    void PhysicsStep(float) override { journal_->push_back(tag_ + ".step"); }

private:
    Journal* journal_;
    std::string tag_;
};
// Physics2 and Navigation2 behave alike but are separate types, because FindService looks a
// service up by its type.
struct Physics2 : JournalService {
    using JournalService::JournalService;
};
struct Navigation2 : JournalService {
    using JournalService::JournalService;
};

// Notes its physics steps in the same journal as the services.
class StepProbe : public Component {
public:
    static constexpr Ticks kTicks = Ticks::FixedUpdate;
    explicit StepProbe(Journal* journal) : journal_(journal) {}

protected:
    void FixedUpdate() override { journal_->push_back("component.FixedUpdate"); }
    void OnDestroy() override { journal_->push_back("component.OnDestroy"); }

private:
    Journal* journal_;
};

TEST(SceneServices, OwnedByTheSceneSteppedAfterFixedUpdateInTheOrderMadeAndGoneAfterTheObjects) {
    Journal j;
    {
        Scene scene;
        scene.CreateObject("a")->AddComponent<StepProbe>(&j);
        EXPECT_EQ(scene.FindService<Physics2>(), nullptr);
        auto& second = scene.AddService(std::make_unique<Navigation2>(&j, "navigation"));
        scene.AddService(std::make_unique<Physics2>(&j, "physics"));
        EXPECT_EQ(scene.FindService<Navigation2>(), &second);
        // A frame of exactly one fixed step gives one physics step, so each participant appears
        // once.
        scene.Tick(Time::fixedDeltaTime);
        EXPECT_EQ(j, (Journal{"component.FixedUpdate", "navigation.step", "physics.step"}));
        j.clear();
    }
    // Services outlive the objects, so a component's OnDestroy can still reach them. They then go
    // in the order they were added, not in reverse.
    EXPECT_EQ(j, (Journal{"component.OnDestroy", "navigation.gone", "physics.gone"}));
}

// Notes every per-frame hook; the class decides which ones it declares.
class Ticker : public Component {
public:
    Ticker(Journal* journal, std::string tag) : journal_(journal), tag_(std::move(tag)) {}

protected:
    void Update() override { Note("Update"); }
    void LateUpdate() override { Note("LateUpdate"); }
    void FixedUpdate() override { Note("FixedUpdate"); }
    void Note(const char* hook) { journal_->push_back(tag_ + "." + hook); }

private:
    Journal* journal_;
    std::string tag_;
};
struct Quiet : Ticker {  // overrides the hooks but declares none
    using Ticker::Ticker;
};
struct Updater : Ticker {
    static constexpr Ticks kTicks = Ticks::Update;
    using Ticker::Ticker;
};
struct Stepper : Updater {  // the base's hooks and one more
    // This declaration hides the base's kTicks instead of adding to it; without Updater::kTicks in
    // the expression a Stepper would lose its Update.
    static constexpr Ticks kTicks = Updater::kTicks | Ticks::FixedUpdate;
    using Updater::Updater;
};
struct Late : Ticker {
    static constexpr Ticks kTicks = Ticks::LateUpdate;
    using Ticker::Ticker;
};

TEST(SceneTicking, OnlyDeclaredHooksAreCalledInTheOrderTheComponentsStartedRunning) {
    Journal j;
    Scene scene;
    scene.CreateObject("quiet")->AddComponent<Quiet>(&j, "quiet");
    auto* a = scene.CreateObject("a")->AddComponent<Updater>(&j, "a");
    scene.CreateObject("b")->AddComponent<Stepper>(&j, "b");
    scene.CreateObject("c")->AddComponent<Late>(&j, "c");
    EXPECT_EQ(a->ticks(), Ticks::Update);
    scene.Tick(Time::fixedDeltaTime);
    // The phase decides first, then the order of starting to run: b's FixedUpdate precedes a's
    // Update although a was added earlier.
    EXPECT_EQ(j, (Journal{"b.FixedUpdate", "a.Update", "b.Update", "c.LateUpdate"}));
    EXPECT_EQ(scene.lastTickCounts().updates, 2u);
    EXPECT_EQ(scene.lastTickCounts().lateUpdates, 1u);
    EXPECT_EQ(scene.lastTickCounts().fixedUpdates, 1u);
    // Quiet counts as running although no per-frame hook is called on it.
    EXPECT_EQ(scene.runningComponentCount(), 4u);

    // Enabled again, a component runs after those that kept running.
    j.clear();
    // Disabling takes the component out of the running order and enabling appends it, even with no
    // frame in between, so a now updates after b.
    a->SetEnabled(false);
    a->SetEnabled(true);
    scene.Tick(Time::fixedDeltaTime);
    EXPECT_EQ(j, (Journal{"b.FixedUpdate", "b.Update", "a.Update", "c.LateUpdate"}));
}


// Something destroyed now and then in play (a pellet that is not a blast's)
// queues its destroy for the frame's end: the queue keeps its room from
// frame to frame, so a destroy a frame allocates nothing for it.
TEST(SceneDestroy, ADestroyAFrameAllocatesNothingForTheQueue) {
    Scene scene;
    std::vector<GameObject*> doomed;
    for (int i = 0; i < 8; ++i) doomed.push_back(scene.CreateObject("pellet"));
    // The queue and the list being carried out trade places: both take their room first.
    for (std::size_t i = 0; i < 2; ++i) {
        scene.Destroy(doomed[i]);
        scene.Tick(0.02f);
    }
    // Counts over six whole frames, so the Tick and the destruction of the pellets must not
    // allocate either; the pellets themselves were created before.
    const std::size_t before = ZpTestAllocationCount();
    for (std::size_t i = 2; i < doomed.size(); ++i) {
        scene.Destroy(doomed[i]);
        scene.Tick(0.02f);
    }
    EXPECT_EQ(ZpTestAllocationCount() - before, 0u);
    EXPECT_EQ(scene.rootCount(), 0u);
}

}  // namespace
}  // namespace zp
