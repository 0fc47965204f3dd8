#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "platform/core/Ease.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/core/SmallFunction.h"

namespace zp {

class GameObject;
struct Time;

namespace detail {
class TweenCore;
class SequenceCore;
}  // namespace detail

enum class LoopType { Restart, Yoyo };

// A handle to a running animation of one value (or a Sequence of them),
// in the manner of the usual tweening libraries:
//
//     Tweens::DOLocalMoveX(row, x - 200, 0.3f).SetEase(Ease::Linear).OnComplete([this] { Recover(); });
//
// Tweens run on game time (scaled by the time scale) unless SetUpdate(true).
// A tween starts counting at the scene's next tween update; its start value
// is read when it starts running (after its delay). A finished tween is gone:
// IsActive() false, IsComplete() true. Handles are cheap to copy; the empty
// handle is valid and does nothing. Setters chain and may be called until the
// tween starts.
class Tween {
public:
    Tween() = default;

    Tween& SetEase(Ease ease);
    // Seconds before the tween starts (game or real, like the tween).
    Tween& SetDelay(float seconds);
    // true: runs on real time, ignoring the time scale.
    Tween& SetUpdate(bool independentOfTimeScale);
    // loops: number of plays, -1 for endless.
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
    // Runs once, when the tween reaches its end (or is killed with complete).
    Tween& OnComplete(SmallFunction<void()> callback);
    // Runs after every update that moved the tween.
    Tween& OnUpdate(SmallFunction<void()> callback);
    // The tween stops quietly (no callbacks) once its target is destroyed.
    Tween& SetTarget(Ref<GameObject> target);

    // Killed (complete=false): stops where it is, no OnComplete.
    // Killed with complete: jumps to its end value, then OnComplete. A
    // sequence jumps its parts to their ends without running their callbacks
    // or its AppendCallbacks (as the usual tweening libraries do); a tween
    // whose target is gone just stops.
    void Kill(bool complete = false);
    void Pause();
    void Play();

    // Neither finished nor killed.
    bool IsActive() const;
    // Active and not paused.
    bool IsPlaying() const;
    // Reached its end (or was killed with complete).
    bool IsComplete() const;
    // Seconds without the delay; with every loop unless includeLoops is false
    // (infinite for endless loops).
    float Duration(bool includeLoops = true) const;
    // Seconds played, without the delay.
    float Elapsed(bool includeLoops = true) const;
    GameObject* target() const;

    explicit operator bool() const { return core_ != nullptr; }
    bool operator==(const Tween& other) const { return core_ == other.core_; }

    // For the factories (the core type is internal to Tween.cpp).
    explicit Tween(std::shared_ptr<detail::TweenCore> core) : core_(std::move(core)) {}

protected:
    friend class Sequence;
    std::shared_ptr<detail::TweenCore> core_;
};

// A timeline of tweens, intervals and callbacks, itself a Tween. Tweens added
// to a sequence are driven by it, not on their own; their delays count inside
// it; set a tween up before adding it (its length is taken when added). A
// sequence's own ease (Linear unless set) bends its whole timeline. Parts
// cannot be added once the sequence has started.
class Sequence : public Tween {
public:
    Sequence() = default;

    // At the current end of the sequence.
    Sequence& Append(Tween tween);
    // At the start time of the last appended, joined or inserted tween.
    Sequence& Join(Tween tween);
    Sequence& Insert(float atSeconds, Tween tween);
    Sequence& AppendInterval(float seconds);
    Sequence& PrependInterval(float seconds);
    Sequence& AppendCallback(SmallFunction<void()> callback);
    Sequence& InsertCallback(float atSeconds, SmallFunction<void()> callback);

    Sequence& SetEase(Ease ease) { Tween::SetEase(ease); return *this; }
    Sequence& SetDelay(float seconds) { Tween::SetDelay(seconds); return *this; }
    Sequence& SetUpdate(bool independentOfTimeScale) { Tween::SetUpdate(independentOfTimeScale); return *this; }
    Sequence& SetLoops(int loops, LoopType type = LoopType::Restart) { Tween::SetLoops(loops, type); return *this; }
    Sequence& OnComplete(SmallFunction<void()> callback) { Tween::OnComplete(std::move(callback)); return *this; }
    Sequence& OnUpdate(SmallFunction<void()> callback) { Tween::OnUpdate(std::move(callback)); return *this; }
    Sequence& SetTarget(Ref<GameObject> target) { Tween::SetTarget(std::move(target)); return *this; }

    explicit Sequence(std::shared_ptr<detail::TweenCore> core) : Tween(std::move(core)) {}

private:
    // Sequences accept parts until they start running.
    detail::SequenceCore* Editable(const char* operation) const;
};

// Drives the tweens of one scene (Scene::tweens()). New tweens register with
// the current scene's manager. Callbacks run inside Update and may create or
// kill tweens; tweens created during an Update start at the next one.
// Finished and killed tweens are dropped; steady state allocates nothing.
class TweenManager {
public:
    explicit TweenManager(Time& time);
    ~TweenManager();
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;

    void Update(float deltaTime, float unscaledDeltaTime);
    void KillAll(bool complete = false);
    // Kills every tween whose target is `target`; returns how many.
    int Kill(const GameObject* target, bool complete = false);
    // Tweens neither finished nor killed, sequences counted once (not their parts).
    std::size_t activeCount() const;

    void Register(std::shared_ptr<detail::TweenCore> core);

private:
    void Compact();

    Time& time_;
    std::vector<std::shared_ptr<detail::TweenCore>> tweens_;  // in creation order
    bool updating_ = false;
    bool needsCompact_ = false;
};

namespace Tweens {

// Values through a getter and a setter; the start value comes from the getter
// when the tween starts running. Ints are interpolated as floats and rounded.
Tween To(SmallFunction<float()> get, SmallFunction<void(float)> set, float to, float duration);
Tween To(SmallFunction<int()> get, SmallFunction<void(int)> set, int to, float duration);
Tween To(SmallFunction<Vector2()> get, SmallFunction<void(Vector2)> set, Vector2 to, float duration);
Tween To(SmallFunction<Vector3()> get, SmallFunction<void(Vector3)> set, Vector3 to, float duration);
Tween To(SmallFunction<Color()> get, SmallFunction<void(Color)> set, Color to, float duration);
// Values from an explicit start.
Tween To(SmallFunction<void(float)> set, float from, float to, float duration);
Tween To(SmallFunction<void(int)> set, int from, int to, float duration);
Tween To(SmallFunction<void(Vector2)> set, Vector2 from, Vector2 to, float duration);
Tween To(SmallFunction<void(Vector3)> set, Vector3 from, Vector3 to, float duration);
Tween To(SmallFunction<void(Color)> set, Color from, Color to, float duration);
// Anything else: `start` runs when the tween starts running, `apply` gets the
// eased progress (0 at the start, 1 at the end; Back and Elastic overshoot).
Tween Custom(float duration, SmallFunction<void()> start, SmallFunction<void(float eased)> apply);
// OnComplete after `seconds` (an interval; game time unless SetUpdate(true)).
Tween DelayedCall(float seconds, SmallFunction<void()> callback);

Sequence NewSequence();

// Transform tweens; each has its object as target.
Tween DOMove(GameObject* object, Vector3 world, float duration);
Tween DOMoveX(GameObject* object, float x, float duration);
Tween DOMoveY(GameObject* object, float y, float duration);
Tween DOMoveZ(GameObject* object, float z, float duration);
Tween DOLocalMove(GameObject* object, Vector3 local, float duration);
Tween DOLocalMoveX(GameObject* object, float x, float duration);
Tween DOLocalMoveY(GameObject* object, float y, float duration);
Tween DOLocalMoveZ(GameObject* object, float z, float duration);
Tween DOScale(GameObject* object, Vector3 scale, float duration);
Tween DOScale(GameObject* object, float scale, float duration);
// Local Euler angles in degrees, each axis the short way round.
Tween DOLocalRotate(GameObject* object, Vector3 euler, float duration);
// Moves to `endWorld` with the tween's ease while y also makes `numJumps`
// parabolic hops of height `jumpPower`; lands exactly on `endWorld`.
Tween DOJump(GameObject* object, Vector3 endWorld, float jumpPower, int numJumps, float duration);
Tween DOLocalJump(GameObject* object, Vector3 endLocal, float jumpPower, int numJumps, float duration);
// Kicks the scale by `punch` and lets it swing back to where it was: `vibrato`
// half-swings dying out over the duration, those to the other side scaled by
// `elasticity` (0..1).
Tween DOPunchScale(GameObject* object, Vector3 punch, float duration, int vibrato = 10, float elasticity = 1.0f);

}  // namespace Tweens

}  // namespace zp
