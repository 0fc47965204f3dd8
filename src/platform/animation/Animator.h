#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Event.h"

namespace zp {

struct Time;

// One state of an animator: a clip of `length` seconds, played once or looped.
struct AnimatorState {
    std::string name;
    float length = 1.0f;         // seconds at speed 1
    bool loop = false;
    float speed = 1.0f;          // the state's own playback multiplier
    std::string speedParameter;  // float parameter that also multiplies the speed; empty or undeclared: none
    std::string exitState;       // where a finished non-looping state goes; empty: it holds its end
};

// An animation state machine built in code by the scene content. It knows
// nothing about poses: the renderer reads the current state and its playback
// time and poses the model from them.
//
//     auto* anim = model->AddComponent<Animator>();
//     anim->AddState("Idle", 2.0f, true);
//     anim->AddState("Walk", 1.2f, true).SpeedParameter("WalkSpeed");
//     anim->AddState("Death", 1.5f).ExitTo("Dead");
//     anim->AddState("Dead", 1.0f, true);
//     anim->AddTransition("Walk", "Walk");    // trigger "Walk" from any state
//     anim->AddTransition("Death", "Death");
//     anim->AddFloat("Walk", 0.0f);           // blend value; triggers and floats have separate names
//
// The first state added is the default state. Triggers stay set until a
// transition uses them (or ResetTrigger); a trigger whose transition leads to
// the state already playing is used up without restarting it. At most one
// transition is taken per frame. The animator advances after every Update,
// routine and tween of the frame (in LateUpdate), by game time × speed, so
// whatever the frame's logic set takes effect in the same frame.
//
// Unknown triggers, parameters and states write a debug line and are ignored.
// Don't add states from inside the animator's own events.
class Animator : public Component {
public:
    static constexpr Ticks kTicks = Ticks::LateUpdate;
    // Chained setters for a state just added.
    class StateBuilder {
    public:
        StateBuilder(Animator& animator, std::size_t index) : animator_(&animator), index_(index) {}
        StateBuilder& Speed(float multiplier);
        StateBuilder& SpeedParameter(std::string floatName);
        StateBuilder& ExitTo(std::string stateName);
        // Changing its names by hand afterwards is not noticed: use the setters.
        AnimatorState& state() const { return animator_->states_[index_]; }

    private:
        Animator* animator_;
        std::size_t index_;
    };

    float speed = 1.0f;            // playback multiplier; 0 freezes the animation
    bool useUnscaledTime = false;  // advance on real time (dialog animations while the game is paused)
    bool keepStateOnDisable = false;  // otherwise disabling returns to the default state and drops triggers

    // Building. A state name added twice keeps the first state.
    StateBuilder AddState(std::string name, float length, bool loop = false);
    // `trigger` leads from any state to `to`.
    void AddTransition(std::string trigger, std::string to);
    // `trigger` leads from `from` only; such transitions are checked before
    // any-state ones.
    void AddTransition(std::string from, std::string trigger, std::string to);
    void AddFloat(std::string name, float value = 0.0f);
    void AddBool(std::string name, bool value = false);
    // Triggers named in transitions are declared already.
    void AddTrigger(std::string name);
    // Also enters the state when nothing has played yet.
    void SetDefaultState(std::string_view name);

    // Parameters.
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    bool IsTriggerSet(std::string_view name) const;
    void SetFloat(std::string_view name, float value);
    float GetFloat(std::string_view name) const;
    void SetBool(std::string_view name, bool value);
    bool GetBool(std::string_view name) const;
    bool HasParameter(std::string_view name) const;

    // Plays `state` from `normalizedTime` (0: its start; for looping states
    // 1.5 is half way through the second loop), restarting it if it is the
    // current one. Leaves pending triggers alone.
    void Play(std::string_view state, float normalizedTime = 0.0f);

    // Empty when there are no states.
    const std::string& currentState() const;
    bool IsInState(std::string_view name) const;
    // Playback position / length: grows past 1 in a looping state (2.25 is a
    // quarter into the third loop); at most 1 in a non-looping one.
    float normalizedTime() const;
    // Position within the current loop, 0..1: the pose phase (walk cycle).
    float phase() const;
    // Seconds of clip time played in the current state, loops included.
    float timeInState() const;
    // Seconds of clip time within the current loop.
    float clipTime() const { return time_; }
    float stateLength() const;
    // A non-looping state that reached its end (and has no exit state).
    bool isFinished() const { return finished_; }
    // Counts every entry to a state (restarts too): the renderer sees a
    // restart of the same state through it.
    std::uint32_t stateSerial() const { return serial_; }
    const std::vector<AnimatorState>& states() const { return states_; }

    // Raised with the state's name. Exits and entries are raised after the
    // switch, so currentState() already names the new state in both.
    Event<Animator, const std::string&> stateEntered;
    Event<Animator, const std::string&> stateExited;
    // Once each time a non-looping state reaches its end, before its exit transition.
    Event<Animator, const std::string&> stateFinished;

protected:
    void Awake() override;
    void LateUpdate() override;
    void OnDisable() override;

private:
    enum class ParameterKind { Float, Bool, Trigger };
    struct Parameter {
        std::string name;
        ParameterKind kind;
        float value = 0.0f;  // floats; bools and triggers as 0 / 1
    };
    struct Transition {
        std::string from;  // empty: any state
        std::string trigger;
        std::string to;
    };
    // A transition's names as indices, found once (see Resolve), kept apart
    // from the names so that the frame reads a few bytes per transition.
    struct Route {
        int from = -1;     // a state, kAny, or kNowhere for an unknown state
        int trigger = -1;  // a parameter
        int to = -1;       // a state; -1: no such state
    };
    // What a state's names stand for, found once.
    struct StateLinks {
        int speedParameter = -1;  // -1: none
        int exit = -1;            // -1: none, or an unknown state (then `exitKnown` is false)
        bool exitKnown = true;
    };
    static constexpr int kAny = -1;
    static constexpr int kNowhere = -2;

    // Turns the names of states, transitions and parameters into indices,
    // when something was added since the last time; the frame then compares
    // numbers only.
    void Resolve();
    void Advance(float seconds);
    bool TakeTransition();
    void Enter(int index, float normalizedTime);
    int FindState(std::string_view name) const;
    Parameter* FindParameter(std::string_view name, ParameterKind kind);
    const Parameter* FindParameter(std::string_view name, ParameterKind kind) const;
    void DeclareParameter(std::string name, ParameterKind kind, float value);
    // Every change of a trigger's value goes through here, to keep count.
    void SetTriggerValue(Parameter& trigger, float value);
    void Warn(std::string_view what, std::string_view name) const;

    std::vector<AnimatorState> states_;
    std::vector<StateLinks> links_;  // one per state
    std::vector<Transition> transitions_;
    std::vector<Route> routes_;  // one per transition
    std::vector<Parameter> parameters_;
    int setTriggers_ = 0;  // triggers whose value is not 0
    bool resolved_ = false;
    const Time* clock_ = nullptr;  // the scene's
    int default_ = -1;
    int current_ = -1;
    float time_ = 0.0f;  // clip seconds within the current loop
    int loops_ = 0;      // loops completed in the current state
    bool finished_ = false;
    bool touched_ = false;  // played or advanced since building began
    std::uint32_t serial_ = 0;
};

}  // namespace zp
