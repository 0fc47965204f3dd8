/*
 * Moves values over time. Each tween is a shared core with its set-up and progress, which the
 * Tween and Sequence handles edit and query. A factory registers a new core with the current
 * scene's manager, whose Update advances it: Advance turns the frame's delta into an absolute
 * time, Goto splits that into a loop and a position, and Evaluate shows the position. A core added
 * to a sequence gets a parent, and from then on the manager leaves it alone and the sequence
 * places it on its timeline. Sequences must be filled before their first advance.
 */
#include "platform/core/Tween.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "platform/core/BlockRecycler.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"

namespace zp {
namespace detail {

constexpr float kInfinity = std::numeric_limits<float>::infinity();
// Times this close count as reached: durations are floats and clocks are sums
// of float frame steps (60 steps of 1/60 s make 0.9999997 s).
constexpr float kTimeTolerance = 1e-5f;

// State shared by every kind of tween. A top-level tween is advanced by the
// manager (Advance); a part of a sequence is placed on the sequence's
// timeline (Goto) and never advanced on its own.
class TweenCore {
public:
    virtual ~TweenCore() = default;

    // Set-up.
    float duration = 0.0f;  // one loop (value tweens; sequences measure their parts)
    float delay = 0.0f;
    Ease ease = Ease::OutQuad;
    bool independent = false;  // real time instead of game time
    int loops = 1;             // plays; -1 endless
    LoopType loopType = LoopType::Restart;
    SmallFunction<void()> onComplete;
    SmallFunction<void()> onUpdate;
    Ref<GameObject> target;
    bool hasTarget = false;

    // Progress.
    bool active = true;    // neither finished nor killed
    bool playing = true;   // not paused
    bool complete = false;
    bool started = false;  // start values read
    bool silent = false;   // jumping for Kill(complete): parts' callbacks stay quiet
    // Tested for null but never followed here. Once set, it takes the tween out of the manager's
    // hands for good.
    SequenceCore* parent = nullptr;  // the sequence driving this tween
    float delayElapsed = 0.0f;
    float elapsed = 0.0f;  // seconds played without the delay, all loops
    int loop = 0;          // index of the current loop
    bool placed = false;         // as a part: put on the timeline at least once
    bool completeFired = false;  // as a part: reached its end in this loop of the sequence

    // Reads the start values.
    virtual void Startup() {}
    // Shows the tween `position` seconds into one forward play of a loop.
    virtual void Evaluate(float position) = 0;
    // A new Restart loop begins.
    virtual void RestartLoop() {}
    virtual float LoopDuration() const { return duration; }
    // A sequence overrides this to end its parts as well, so end a tween through this call and not
    // by clearing `active`.
    virtual void Deactivate() { active = false; }

    // A part of a sequence plays endless loops once.
    int EffectiveLoops() const { return loops < 0 && parent ? 1 : loops; }
    // Infinite for an endless top-level tween, so it never reaches its end and runs until killed.
    // A 0.5 s tween with 3 loops gives 1.5; the delay is not included.
    float FullDuration() const {
        const int n = EffectiveLoops();
        return n < 0 ? kInfinity : LoopDuration() * static_cast<float>(n);
    }
    // Length on a sequence's timeline.
    float Span() const { return delay + FullDuration(); }
    bool TargetLost() const { return hasTarget && !target; }

    // Odd Yoyo loops run mirrored: with a 2 s loop, 0.5 s into loop 1 shows position 1.5. The ease
    // is applied to the mirrored position, so the way back retraces the way out.
    void EvaluateLoop(int loopIndex, float position) {
        const bool backward = loopType == LoopType::Yoyo && (loopIndex % 2) == 1;
        Evaluate(backward ? LoopDuration() - position : position);
    }

    // Shows the tween `time` seconds after its delay, playing every loop end
    // crossed on the way (sequences run their callbacks and rewind).
    void Goto(float time) {
        const float d = LoopDuration();
        const int n = EffectiveLoops();
        const float full = FullDuration();
        const float t = std::clamp(time, 0.0f, full);
        elapsed = t;
        if (!(d > 0.0f)) {
            // Nothing to play through: every loop is at its end.
            loop = n > 0 ? n - 1 : 0;
            EvaluateLoop(loop, d);
            return;
        }
        int target;
        float position;
        // The end is handled apart because dividing would name a loop that does not exist: with d
        // = 0.5 and n = 3, t = 1.5 gives floor(3), but the last loop is 2. It is shown as the end
        // of loop 2 instead.
        if (t >= full) {
            target = n - 1;
            position = d;
        } else {
            // With d = 0.5 and t = 1.2, floor(2.4) gives loop 2 and position 0.2. The cap matters
            // for endless tweens, since converting a float too large for an int is undefined.
            const float whole = std::floor(t / d);
            target = whole >= static_cast<float>(std::numeric_limits<int>::max() / 2)
                         ? std::numeric_limits<int>::max() / 2
                         : static_cast<int>(whole);
            if (n > 0) target = std::min(target, n - 1);
            position = std::clamp(t - static_cast<float>(target) * d, 0.0f, d);
        }
        if (target < loop) loop = target;  // moving back (inside a sequence)
        // A long frame may cross several loop ends. Each is shown in full before the next loop
        // begins, and showing one may kill the tween, so `active` is tested each time. A Yoyo loop
        // needs no rewind, as the next one begins where this one stopped.
        while (loop < target) {
            EvaluateLoop(loop, d);
            if (!active) return;
            ++loop;
            if (loopType == LoopType::Restart) RestartLoop();
        }
        EvaluateLoop(loop, position);
    }

    // An endless tween has no final time, so it jumps to the end of the loop it is in; for an odd
    // Yoyo loop that is the start value.
    void GotoEnd() {
        silent = true;
        if (EffectiveLoops() < 0) {
            EvaluateLoop(loop, LoopDuration());
        } else {
            Goto(FullDuration());
        }
        silent = false;
    }

    // Both flags change before the callback runs, so inside it the tween already reads as complete
    // and inactive, and killing it again does nothing.
    void Finish() {
        complete = true;
        Deactivate();
        if (onComplete) {
            // Moved out first: the callback may replace it or drop the last handle.
            auto callback = std::move(onComplete);
            onComplete = nullptr;
            callback();
        }
    }

    // One update of a top-level tween.
    void Advance(float dt) {
        if (!active || !playing) return;
        // The object is gone, so the tween ends without calling onComplete and without reading as
        // complete.
        if (TargetLost()) {
            Deactivate();
            return;
        }
        if (delayElapsed < delay) {
            // With a delay of 0.1 and 0.09 already waited, a frame of 0.02 ends the delay and
            // passes 0.01 on to the tween.
            delayElapsed += dt;
            if (delayElapsed + kTimeTolerance < delay) return;
            dt = std::max(delayElapsed - delay, 0.0f);  // the rest of the frame counts
            delayElapsed = delay;
        }
        // Start values are read when the delay is over, not when the tween is made, so it sets off
        // from wherever the value is by then.
        if (!started) {
            started = true;
            Startup();
        }
        const float full = FullDuration();
        float next = elapsed + dt;
        // Lands on the exact end, so the test for finishing below holds and the end value itself
        // is shown. With an infinite end this never applies.
        if (next + kTimeTolerance >= full) next = full;
        Goto(next);
        // The setter may have killed the tween, and so may onUpdate below; a killed tween must not
        // go on to finish.
        if (!active) return;
        if (onUpdate) onUpdate();
        if (!active) return;
        if (elapsed >= full) Finish();
    }

    // Completing skips what is left of the delay, shows the end and calls onComplete, but not
    // onUpdate. A tween that is already over is left alone, so onComplete cannot run twice.
    void Kill(bool withComplete) {
        if (!active) return;
        if (!withComplete || TargetLost()) {
            Deactivate();
            return;
        }
        // Showing the end still needs the start values, for instance in a jump that adds to them
        // or a sequence whose parts begin from them.
        if (!started) {
            started = true;
            Startup();
        }
        GotoEnd();
        if (active) Finish();
    }
};

// Exact at the end: a finished tween sits on its end value.
template <typename T>
T Interpolate(T from, T to, float t) {
    return t == 1.0f ? to : from + (to - from) * t;
}
template <>
int Interpolate<int>(int from, int to, float t) {
    // Rounds to the nearest whole number, halves away from zero: from 0 to 10 at t = 0.25 gives
    // 2.5, shown as 3.
    return static_cast<int>(std::lround(static_cast<float>(from) + static_cast<float>(to - from) * t));
}
template <>
Color Interpolate<Color>(Color from, Color to, float t) {
    return t == 1.0f ? to : Color::Lerp(from, to, t);
}

// One value through a setter, its start read from a getter (or given).
template <typename T>
class ValueCore final : public TweenCore {
public:
    SmallFunction<T()> get;  // empty: `from` was given
    SmallFunction<void(T)> set;
    T from{};
    T to{};

    void Startup() override {
        // Replaces the `from` set by MakeValue; without a getter that value stays.
        if (get) from = get();
    }
    void Evaluate(float position) override {
        const float d = LoopDuration();
        // A tween of zero length has no fraction to compute and counts as fully played.
        const float eased = EaseValue(ease, d > 0.0f ? position / d : 1.0f);
        if (set) set(Interpolate(from, to, eased));
    }
};

// Anything else: the caller's start and apply functions.
class CustomCore final : public TweenCore {
public:
    SmallFunction<void()> start;
    SmallFunction<void(float)> apply;

    void Startup() override {
        if (start) start();
    }
    void Evaluate(float position) override {
        const float d = LoopDuration();
        if (apply) apply(EaseValue(ease, d > 0.0f ? position / d : 1.0f));
    }
};

// A timeline of parts and callbacks. Evaluate turns loop time into timeline time and MoveTo walks
// there from the position last shown, which is how it knows the callbacks that lie between.
class SequenceCore final : public TweenCore {
public:
    struct Item {
        float at;                          // timeline seconds
        std::shared_ptr<TweenCore> tween;  // empty for a callback
        SmallFunction<void()> callback;
    };

    // The ease of a sequence bends its whole timeline on top of each part's own ease, so the
    // default must leave time as it is.
    SequenceCore() { ease = Ease::Linear; }

    std::vector<Item, RecyclingAllocator<Item>> items;  // sorted by `at`, insertion order among equals
    // May reach past the last item, since an appended interval adds time and no item.
    float length = 0.0f;      // timeline seconds
    float lastInsert = 0.0f;  // where the last tween went (Join puts the next one there)
    float position = 0.0f;    // timeline position shown
    bool atLoopStart = true;  // callbacks at the very start of a loop are still due

    float LoopDuration() const override { return length; }

    // An item goes after those with an equal time, so of two joined parts that write the same
    // value the one added later wins. A part is measured once, here: a delay or loop count set on
    // it afterwards does not lengthen the timeline.
    void Add(float at, std::shared_ptr<TweenCore> tween, SmallFunction<void()> callback) {
        auto it = std::upper_bound(items.begin(), items.end(), at, [](float value, const Item& item) {
            return value < item.at;
        });
        float end = at;
        if (tween) {
            // Set before Span is asked. An endless part counts as one play only when it has a
            // parent; otherwise its infinite span would make the whole sequence infinite.
            tween->parent = this;
            end += tween->Span();
            lastInsert = at;
        }
        items.insert(it, Item{at, std::move(tween), std::move(callback)});
        length = std::max(length, end);
    }

    void Shift(float seconds) {
        for (auto& item : items) item.at += seconds;
        length += seconds;
        lastInsert += seconds;
    }

    void Evaluate(float loopPosition) override {
        float to = loopPosition;
        // With a length of 4, an eased value of 0.75 shows second 3 of the timeline.
        if (ease != Ease::Linear && length > 0.0f) to = EaseValue(ease, loopPosition / length) * length;
        MoveTo(to);
    }

    void RestartLoop() override {
        // Back to the start values, last part first (like unwinding).
        for (std::size_t i = items.size(); i-- > 0;) {
            TweenCore* part = items[i].tween.get();
            if (!part || !part->active || !part->placed) continue;
            // Rewinding must not run callbacks, including those of a sequence nested in this one.
            // `started` stays set, so the part replays from the start values it read the first
            // time.
            part->silent = true;
            part->Goto(0.0f);
            part->RestartLoop();
            part->silent = false;
            part->completeFired = false;
            part->complete = false;
        }
        position = 0.0f;
        // Makes callbacks at second 0 due again; without it they would run in the first loop only.
        atLoopStart = true;
    }

    void Deactivate() override {
        active = false;
        for (auto& item : items) {
            if (item.tween) item.tween->Deactivate();
        }
    }

private:
    void MoveTo(float to) {
        const float from = position;
        // The new position is stored before any item runs, as the walk below works from these
        // copies.
        const bool fromStart = atLoopStart;
        atLoopStart = false;
        position = to;
        // Forward, a callback is due after `from` and up to `to`, so one that falls on a frame
        // boundary runs once. Going from 0.5 to 1.0 runs the one at 1.0, while the one at 0.5 ran
        // in the step before. The first step of a loop also takes those at its very start.
        if (to >= from) {
            for (std::size_t i = 0; i < items.size() && active; ++i) {
                Item& item = items[i];
                if (item.tween) {
                    Place(*item.tween, to - item.at);
                } else if ((item.at > from + kTimeTolerance || (fromStart && item.at >= from)) &&
                           item.at <= to + kTimeTolerance && !silent) {
                    item.callback();
                }
            }
        } else {
            // Backward, the walk goes last item first and the bounds swap: from 1.0 to 0.5 runs a
            // callback at 0.5 but not one at 1.0, which ran when the timeline got there.
            for (std::size_t i = items.size(); i-- > 0 && active;) {
                Item& item = items[i];
                if (item.tween) {
                    Place(*item.tween, to - item.at);
                } else if (item.at < from - kTimeTolerance && item.at >= to - kTimeTolerance && !silent) {
                    item.callback();
                }
            }
        }
    }

    // Shows a part `local` seconds after its place on the timeline.
    void Place(TweenCore& part, float local) {
        if (!part.active) return;
        // Losing its object ends this part alone; the rest of the sequence plays on and keeps its
        // length.
        if (part.TargetLost()) {
            part.Deactivate();
            return;
        }
        const float t = local - part.delay;
        if (t + kTimeTolerance < 0.0f) {
            // Before its start: only a part already shown has anything to undo.
            if (part.placed && part.elapsed > 0.0f) {
                part.silent = silent;
                part.Goto(0.0f);
                part.silent = false;
            }
            return;
        }
        // Read when the timeline first reaches the part. Earlier parts have been placed by then,
        // so a second move appended to a first sets off from where the first ended.
        if (!part.started) {
            part.started = true;
            part.Startup();
        }
        const float full = part.FullDuration();
        const float clamped = t + kTimeTolerance >= full ? full : std::max(t, 0.0f);
        // Parts that are done (or not moving) leave the value to later parts.
        if (part.placed && clamped == part.elapsed) return;
        // The first placing goes through even at time 0, where `elapsed` already matches, so the
        // start value is shown once.
        part.placed = true;
        part.silent = silent;
        part.Goto(clamped);
        part.silent = false;
        // The part's setter or a nested callback may have killed the sequence or the part.
        if (!active || !part.active) return;
        if (!silent && part.onUpdate) part.onUpdate();
        // Finish is not called, because a part must stay active for a later loop or a backward
        // move to show it again. Its onComplete stays in place for the same reason, and the flag
        // keeps it to one call per loop of the sequence.
        if (clamped >= full && !part.completeFired) {
            part.completeFired = true;
            part.complete = true;
            if (!silent && part.onComplete) part.onComplete();
        }
    }
};

}  // namespace detail

using detail::TweenCore;

namespace {

// Makes a core and registers it before the caller has filled it in. That works because registering
// only stores it; the first advance comes with a later update.
template <typename Core>
std::shared_ptr<Core> NewCore(float duration) {
    auto core = MakeRecycled<Core>();
    core->duration = std::max(duration, 0.0f);
    if (Scene* scene = Scene::CurrentOrNull()) {
        scene->tweens().Register(core);
    } else {
        Log::Error("A tween was created with no scene; it will never run");
    }
    return core;
}

// `from` counts only when `get` is empty.
template <typename T>
Tween MakeValue(SmallFunction<T()> get, SmallFunction<void(T)> set, T from, T to, float duration) {
    auto core = NewCore<detail::ValueCore<T>>(duration);
    core->get = std::move(get);
    core->set = std::move(set);
    core->from = from;
    core->to = to;
    return Tween(core);
}

// The target ends the tween when the object goes, and lets TweenManager::Kill find it by object.
Tween Targeted(Tween tween, GameObject* object) {
    tween.SetTarget(Ref<GameObject>(object));
    return tween;
}

// A float property of an object, read and written through its Ref.
template <typename Get, typename Set>
Tween ObjectFloat(GameObject* object, float to, float duration, Get get, Set set) {
    // The closures test their own Ref although Advance checks the target, because SetTarget can
    // later name another object or none.
    Ref<GameObject> ref(object);
    return Targeted(MakeValue<float>(
                        [ref, get] { return ref ? get(*ref.Get()) : 0.0f; },
                        [ref, set](float v) {
                            if (GameObject* o = ref.Get()) set(*o, v);
                        },
                        0.0f, to, duration),
                    object);
}

template <typename Get, typename Set>
Tween ObjectVector(GameObject* object, Vector3 to, float duration, Get get, Set set) {
    Ref<GameObject> ref(object);
    return Targeted(MakeValue<Vector3>(
                        [ref, get] { return ref ? get(*ref.Get()) : Vector3{}; },
                        [ref, set](Vector3 v) {
                            if (GameObject* o = ref.Get()) set(*o, v);
                        },
                        Vector3{}, to, duration),
                    object);
}

// Brings an angle into -180 to 180: 350 becomes -10 and -270 becomes 90. fmod keeps the sign,
// hence a test on each side.
float WrapAngle(float degrees) {
    float r = std::fmod(degrees, 360.0f);
    if (r > 180.0f) r -= 360.0f;
    if (r < -180.0f) r += 360.0f;
    return r;
}

Tween Jump(GameObject* object, Vector3 end, float jumpPower, int numJumps, float duration, bool local) {
    Ref<GameObject> ref(object);
    // Shared by the two closures: the start function writes it and the apply function reads it in
    // each later frame.
    auto from = MakeRecycled<Vector3>();
    const int hops = std::max(numJumps, 1);
    auto read = [ref, local]() -> Vector3 {
        if (!ref) return {};
        return local ? ref->localPosition() : ref->position();
    };
    return Targeted(Tweens::Custom(
                        duration, [from, read] { *from = read(); },
                        [ref, from, end, jumpPower, hops, local](float e) {
                            GameObject* o = ref.Get();
                            if (!o) return;
                            // Straight to the end, plus `hops` parabolas on y (4u(1-u) peaks at 1).
                            Vector3 p = e == 1.0f ? end : Vector3::Lerp(*from, end, e);
                            // With 2 hops, e = 0.25 gives u = 0.5, the top of the first hop, and
                            // adds the full jumpPower. At e = 0.5, f is 0 again and the object
                            // touches the straight line between the hops.
                            const float u = e * static_cast<float>(hops);
                            const float f = u - std::floor(u);
                            // Nothing is added at or beyond the ends, so the object leaves and
                            // lands exactly on the line.
                            if (e > 0.0f && e < 1.0f) p.y += jumpPower * 4.0f * f * (1.0f - f);
                            if (local) {
                                o->localPosition(p);
                            } else {
                                o->position(p);
                            }
                        }),
                    object);
}

}  // namespace

// Tween

Tween& Tween::SetEase(Ease ease) {
    // A handle without a core accepts each setter and does nothing, so a chain of calls needs no
    // test.
    if (core_) core_->ease = ease;
    return *this;
}

Tween& Tween::SetDelay(float seconds) {
    if (core_) core_->delay = std::max(seconds, 0.0f);
    return *this;
}

Tween& Tween::SetUpdate(bool independentOfTimeScale) {
    if (core_) core_->independent = independentOfTimeScale;
    return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type) {
    if (core_) {
        // Zero plays once, and any negative count means endless.
        core_->loops = loops == 0 ? 1 : (loops < 0 ? -1 : loops);
        core_->loopType = type;
    }
    return *this;
}

Tween& Tween::OnComplete(SmallFunction<void()> callback) {
    // One callback is kept; a second call replaces the first.
    if (core_) core_->onComplete = std::move(callback);
    return *this;
}

Tween& Tween::OnUpdate(SmallFunction<void()> callback) {
    if (core_) core_->onUpdate = std::move(callback);
    return *this;
}

Tween& Tween::SetTarget(Ref<GameObject> target) {
    if (core_) {
        // Remembers that a target was given. An empty target then means the object is gone, not
        // that there never was one. It has to be read before the move below.
        core_->hasTarget = static_cast<bool>(target);
        core_->target = std::move(target);
    }
    return *this;
}

void Tween::Kill(bool complete) {
    // Hold the core: a callback may drop the last other handle.
    if (auto core = core_) core->Kill(complete);
}

void Tween::Pause() {
    // Advance is the one place that obeys this flag, and parts of a sequence are not advanced, so
    // pause the sequence instead of a part.
    if (core_) core_->playing = false;
}

void Tween::Play() {
    if (core_) core_->playing = true;
}

bool Tween::IsActive() const { return core_ && core_->active; }

bool Tween::IsPlaying() const { return core_ && core_->active && core_->playing; }

// Stays false after a plain kill, and is true after a normal end or a kill that completes.
bool Tween::IsComplete() const { return core_ && core_->complete; }

float Tween::Duration(bool includeLoops) const {
    // The delay is not counted, and with loops included an endless tween gives infinity.
    if (!core_) return 0.0f;
    return includeLoops ? core_->FullDuration() : core_->LoopDuration();
}

float Tween::Elapsed(bool includeLoops) const {
    if (!core_) return 0.0f;
    if (includeLoops) return core_->elapsed;
    // With loops of 0.5 s, 1.2 s played in loop 2 gives 0.2. At the very end 1.5 gives 0.5 and not
    // 0, because the index stays on the last loop.
    return core_->elapsed - static_cast<float>(core_->loop) * core_->LoopDuration();
}

GameObject* Tween::target() const { return core_ ? core_->target.Get() : nullptr; }

// Sequence

detail::SequenceCore* Sequence::Editable(const char* operation) const {
    // The cast relies on a Sequence handle holding no other kind of core.
    auto* sequence = static_cast<detail::SequenceCore*>(core_.get());
    if (!sequence) return nullptr;
    // A running sequence is closed to changes: MoveTo walks the items by index and keeps a
    // reference to one while its callback runs, and an insertion would move them.
    if (sequence->started || !sequence->active) {
        Log::Error("Sequence.{0}: the sequence has already started; nothing added", operation);
        return nullptr;
    }
    return sequence;
}

namespace {
bool Addable(const std::shared_ptr<TweenCore>& part, const TweenCore* sequence, const char* operation) {
    if (!part) return false;
    // A part must be fresh: a started one has already read its start values, and one with a parent
    // would be driven from two places. An empty handle is passed over without a message.
    if (part.get() == sequence || part->parent || !part->active || part->started) {
        Log::Error("Sequence.{0}: the tween is already running, finished or in a sequence; not added", operation);
        return false;
    }
    return true;
}
}  // namespace

Sequence& Sequence::Append(Tween tween) {
    // Starts the tween at the current end, intervals included. The manager still lists the core
    // until its next clean-up and skips it because of its parent.
    if (auto* s = Editable("Append"); s && Addable(tween.core_, s, "Append")) s->Add(s->length, tween.core_, nullptr);
    return *this;
}

Sequence& Sequence::Join(Tween tween) {
    // Starts together with the tween added last. After a 1 s and a 2 s tween are appended, a
    // joined one starts at second 1. Callbacks do not move this place, and on an empty sequence it
    // is 0.
    if (auto* s = Editable("Join"); s && Addable(tween.core_, s, "Join")) s->Add(s->lastInsert, tween.core_, nullptr);
    return *this;
}

Sequence& Sequence::Insert(float atSeconds, Tween tween) {
    if (auto* s = Editable("Insert"); s && Addable(tween.core_, s, "Insert")) {
        s->Add(std::max(atSeconds, 0.0f), tween.core_, nullptr);
    }
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    // Only the length grows, so an interval at the end holds back the sequence's completion.
    if (auto* s = Editable("AppendInterval")) s->length += std::max(seconds, 0.0f);
    return *this;
}

Sequence& Sequence::PrependInterval(float seconds) {
    if (auto* s = Editable("PrependInterval")) s->Shift(std::max(seconds, 0.0f));
    return *this;
}

Sequence& Sequence::AppendCallback(SmallFunction<void()> callback) {
    // Empty callbacks are turned away here because MoveTo calls an item's callback without testing
    // it. A callback takes no time, so the next append starts at the same second.
    if (auto* s = Editable("AppendCallback"); s && callback) s->Add(s->length, nullptr, std::move(callback));
    return *this;
}

Sequence& Sequence::InsertCallback(float atSeconds, SmallFunction<void()> callback) {
    if (auto* s = Editable("InsertCallback"); s && callback) {
        s->Add(std::max(atSeconds, 0.0f), nullptr, std::move(callback));
    }
    return *this;
}

// TweenManager

TweenManager::TweenManager(Time& time) : time_(time) {}

TweenManager::~TweenManager() = default;

void TweenManager::Register(std::shared_ptr<TweenCore> core) { tweens_.push_back(std::move(core)); }

void TweenManager::Update(float deltaTime, float unscaledDeltaTime) {
    // While this is set Compact does nothing, so a callback that kills tweens cannot remove
    // entries from under the loop.
    updating_ = true;
    // Tweens created by callbacks are appended past `count` and start next time.
    // The vector may move while callbacks run; the cores themselves do not.
    const std::size_t count = tweens_.size();
    for (std::size_t i = 0; i < count; ++i) {
        TweenCore* core = tweens_[i].get();
        // Tested as each one comes up, since a callback earlier in the same loop may have ended it
        // or put it in a sequence.
        if (!core->active || core->parent) continue;
        core->Advance(core->independent ? unscaledDeltaTime : deltaTime);
    }
    updating_ = false;
    Compact();
}

void TweenManager::KillAll(bool complete) {
    // This may run inside a callback of Update. Putting the old value back leaves the clean-up to
    // the outer loop.
    const bool wasUpdating = updating_;
    updating_ = true;
    // Tweens that the completion callbacks create lie past this count and survive.
    const std::size_t count = tweens_.size();
    for (std::size_t i = 0; i < count; ++i) {
        std::shared_ptr<TweenCore> core = tweens_[i];
        if (core->active && !core->parent) core->Kill(complete);
    }
    updating_ = wasUpdating;
    Compact();
}

int TweenManager::Kill(const GameObject* target, bool complete) {
    // Without this test a null target would match tweens whose object is gone.
    if (!target) return 0;
    const bool wasUpdating = updating_;
    updating_ = true;
    int killed = 0;
    const std::size_t count = tweens_.size();
    for (std::size_t i = 0; i < count; ++i) {
        std::shared_ptr<TweenCore> core = tweens_[i];
        // Parts are passed over even when they aim at the object; a sequence is matched by its own
        // target. The result counts top-level tweens only.
        if (!core->active || core->parent || !core->hasTarget || core->target.Get() != target) continue;
        core->Kill(complete);
        ++killed;
    }
    updating_ = wasUpdating;
    Compact();
    return killed;
}

std::size_t TweenManager::activeCount() const {
    // Paused tweens count as active; the parts of a sequence do not count.
    return static_cast<std::size_t>(std::count_if(tweens_.begin(), tweens_.end(), [](const auto& core) {
        return core->active && !core->parent;
    }));
}

void TweenManager::Compact() {
    if (updating_) return;
    // A core with a parent is dropped too, as its sequence holds it from then on.
    std::erase_if(tweens_, [](const auto& core) { return !core->active || core->parent; });
}

// Factories

namespace Tweens {

// The start value passed on here is a filler that the getter replaces when the tween starts.
Tween To(SmallFunction<float()> get, SmallFunction<void(float)> set, float to, float duration) {
    return MakeValue<float>(std::move(get), std::move(set), 0.0f, to, duration);
}
Tween To(SmallFunction<int()> get, SmallFunction<void(int)> set, int to, float duration) {
    return MakeValue<int>(std::move(get), std::move(set), 0, to, duration);
}
Tween To(SmallFunction<Vector2()> get, SmallFunction<void(Vector2)> set, Vector2 to, float duration) {
    return MakeValue<Vector2>(std::move(get), std::move(set), Vector2{}, to, duration);
}
Tween To(SmallFunction<Vector3()> get, SmallFunction<void(Vector3)> set, Vector3 to, float duration) {
    return MakeValue<Vector3>(std::move(get), std::move(set), Vector3{}, to, duration);
}
Tween To(SmallFunction<Color()> get, SmallFunction<void(Color)> set, Color to, float duration) {
    return MakeValue<Color>(std::move(get), std::move(set), Color{}, to, duration);
}

// With no getter, the given `from` is kept as the start value.
Tween To(SmallFunction<void(float)> set, float from, float to, float duration) {
    return MakeValue<float>(nullptr, std::move(set), from, to, duration);
}
Tween To(SmallFunction<void(int)> set, int from, int to, float duration) {
    return MakeValue<int>(nullptr, std::move(set), from, to, duration);
}
Tween To(SmallFunction<void(Vector2)> set, Vector2 from, Vector2 to, float duration) {
    return MakeValue<Vector2>(nullptr, std::move(set), from, to, duration);
}
Tween To(SmallFunction<void(Vector3)> set, Vector3 from, Vector3 to, float duration) {
    return MakeValue<Vector3>(nullptr, std::move(set), from, to, duration);
}
Tween To(SmallFunction<void(Color)> set, Color from, Color to, float duration) {
    return MakeValue<Color>(nullptr, std::move(set), from, to, duration);
}

Tween Custom(float duration, SmallFunction<void()> start, SmallFunction<void(float eased)> apply) {
    auto core = NewCore<detail::CustomCore>(duration);
    core->start = std::move(start);
    core->apply = std::move(apply);
    return Tween(core);
}

// The wait is the length of a tween that shows nothing. With 0 seconds the callback runs in a
// later update, not inside this call; killing the tween with completion runs it at once.
Tween DelayedCall(float seconds, SmallFunction<void()> callback) {
    Tween tween = Custom(seconds, nullptr, nullptr);
    tween.SetEase(Ease::Linear).OnComplete(std::move(callback));
    return tween;
}

// The duration of 0 is not used, as a sequence reports the length of its timeline.
Sequence NewSequence() { return Sequence(NewCore<detail::SequenceCore>(0.0f)); }

Tween DOMove(GameObject* object, Vector3 world, float duration) {
    return ObjectVector(
        object, world, duration, [](GameObject& o) { return o.position(); },
        [](GameObject& o, Vector3 v) { o.position(v); });
}

// One axis of an object's world (or local) position.
template <bool kLocal>
Tween MoveAxis(GameObject* object, float Vector3::*axis, float to, float duration) {
    return ObjectFloat(
        object, to, duration,
        [axis](GameObject& o) { return (kLocal ? o.localPosition() : o.position()).*axis; },
        [axis](GameObject& o, float v) {
            // The whole position is read afresh in each frame and one axis replaced, so tweens on
            // X and Y of one object can run together without undoing each other.
            Vector3 p = kLocal ? o.localPosition() : o.position();
            p.*axis = v;
            if constexpr (kLocal) {
                o.localPosition(p);
            } else {
                o.position(p);
            }
        });
}

Tween DOMoveX(GameObject* object, float x, float duration) { return MoveAxis<false>(object, &Vector3::x, x, duration); }
Tween DOMoveY(GameObject* object, float y, float duration) { return MoveAxis<false>(object, &Vector3::y, y, duration); }
Tween DOMoveZ(GameObject* object, float z, float duration) { return MoveAxis<false>(object, &Vector3::z, z, duration); }

Tween DOLocalMove(GameObject* object, Vector3 local, float duration) {
    return ObjectVector(
        object, local, duration, [](GameObject& o) { return o.localPosition(); },
        [](GameObject& o, Vector3 v) { o.localPosition(v); });
}

Tween DOLocalMoveX(GameObject* object, float x, float duration) {
    return MoveAxis<true>(object, &Vector3::x, x, duration);
}
Tween DOLocalMoveY(GameObject* object, float y, float duration) {
    return MoveAxis<true>(object, &Vector3::y, y, duration);
}
Tween DOLocalMoveZ(GameObject* object, float z, float duration) {
    return MoveAxis<true>(object, &Vector3::z, z, duration);
}

Tween DOScale(GameObject* object, Vector3 scale, float duration) {
    return ObjectVector(
        object, scale, duration, [](GameObject& o) { return o.localScale(); },
        [](GameObject& o, Vector3 v) { o.localScale(v); });
}

Tween DOScale(GameObject* object, float scale, float duration) {
    return DOScale(object, Vector3{scale, scale, scale}, duration);
}

// Each axis turns the short way: from 350 to 10 the difference of -340 wraps to 20, so the angle
// climbs to 370. A turn of more than 180 degrees is therefore not possible, and from 0 to 360
// nothing moves.
Tween DOLocalRotate(GameObject* object, Vector3 euler, float duration) {
    Ref<GameObject> ref(object);
    struct Path {
        Vector3 from, delta;
    };
    auto path = MakeRecycled<Path>();
    return Targeted(Custom(
                        duration,
                        [ref, path, euler] {
                            if (!ref) return;
                            path->from = ref->localEulerAngles();
                            path->delta = {WrapAngle(euler.x - path->from.x), WrapAngle(euler.y - path->from.y),
                                           WrapAngle(euler.z - path->from.z)};
                        },
                        [ref, path](float e) {
                            if (GameObject* o = ref.Get()) o->localEulerAngles(path->from + path->delta * e);
                        }),
                    object);
}

Tween DOJump(GameObject* object, Vector3 endWorld, float jumpPower, int numJumps, float duration) {
    return Jump(object, endWorld, jumpPower, numJumps, duration, false);
}

Tween DOLocalJump(GameObject* object, Vector3 endLocal, float jumpPower, int numJumps, float duration) {
    return Jump(object, endLocal, jumpPower, numJumps, duration, true);
}

Tween DOPunchScale(GameObject* object, Vector3 punch, float duration, int vibrato, float elasticity) {
    Ref<GameObject> ref(object);
    auto from = MakeRecycled<Vector3>();
    // The number of half waves over the tween, each second one pointing the other way.
    const float swings = static_cast<float>(std::max(vibrato, 1));
    const float back = std::clamp(elasticity, 0.0f, 1.0f);
    return Targeted(Custom(
                        duration, [ref, from] { *from = ref ? ref->localScale() : Vector3::One(); },
                        [ref, from, punch, swings, back](float e) {
                            GameObject* o = ref.Get();
                            if (!o) return;
                            // The swings fade as e grows. With 4 swings, e = 0.125 is the first
                            // peak and gives 0.875 of the punch; e = 0.375 is the first dip, at
                            // -0.625.
                            float wave = std::sin(kPi * swings * e) * (1.0f - e);
                            // Elasticity scales only the swings below the resting size: 0.5 turns
                            // that dip into -0.3125, and 0 removes it.
                            if (wave < 0.0f) wave *= back;
                            // Ends on the scale read at the start, with no rounding left over from
                            // the sine.
                            o->localScale(e >= 1.0f ? *from : *from + punch * wave);
                        }),
                    object);
}

}  // namespace Tweens

}  // namespace zp
