/*
 * Runs a state machine of named, timed states, driven by triggers and by states coming to their
 * end. States, transitions and parameters are declared by name; Resolve turns the names into
 * indices on the next Advance after a declaration has cleared resolved_. Each LateUpdate passes
 * its frame time to Advance, which first tries a waiting trigger and otherwise moves the clock of
 * the current state, following the exit state when a non-looping one ends. State changes go
 * through Enter, which raises the exit and entry events, and serial_ lets code that has just
 * raised an event see that a listener changed the state meanwhile.
 */
#include "platform/animation/Animator.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/core/CostMeter.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Math.h"
#include "platform/core/Scene.h"

namespace zp {

// Leaves resolved_ alone, since Advance reads this number straight from the state; the two setters
// below store names that need resolving.
Animator::StateBuilder& Animator::StateBuilder::Speed(float multiplier) {
    state().speed = multiplier;
    return *this;
}

Animator::StateBuilder& Animator::StateBuilder::SpeedParameter(std::string floatName) {
    state().speedParameter = std::move(floatName);
    animator_->resolved_ = false;
    return *this;
}

Animator::StateBuilder& Animator::StateBuilder::ExitTo(std::string stateName) {
    state().exitState = std::move(stateName);
    animator_->resolved_ = false;
    return *this;
}

Animator::StateBuilder Animator::AddState(std::string name, float length, bool loop) {
    // A repeated name keeps the first state with its length and loop flag; the returned builder
    // then edits that existing state.
    if (int existing = FindState(name); existing >= 0) {
        Warn("state added twice", name);
        return StateBuilder(*this, static_cast<std::size_t>(existing));
    }
    AnimatorState state;
    state.name = std::move(name);
    state.length = std::max(0.0f, length);
    state.loop = loop;
    states_.push_back(std::move(state));
    // links_ runs parallel to states_, one entry at the same index, so both must grow together.
    links_.emplace_back();
    resolved_ = false;
    const int index = static_cast<int>(states_.size()) - 1;
    // The first state added becomes the default and the current one, until SetDefaultState or Play
    // chooses otherwise.
    if (default_ < 0) {
        default_ = index;
        current_ = index;
    }
    return StateBuilder(*this, static_cast<std::size_t>(index));
}

// An empty `from` marks a transition that may be taken from any state.
void Animator::AddTransition(std::string trigger, std::string to) { AddTransition(std::string(), std::move(trigger), std::move(to)); }

void Animator::AddTransition(std::string from, std::string trigger, std::string to) {
    if (!FindParameter(trigger, ParameterKind::Trigger)) DeclareParameter(trigger, ParameterKind::Trigger, 0.0f);
    Transition transition{std::move(from), std::move(trigger), std::move(to)};
    resolved_ = false;
    // Transitions from a named state go before the any-state ones.
    if (transition.from.empty()) {
        transitions_.push_back(std::move(transition));
    } else {
        // Order is priority, as TakeTransition takes the first usable route. With named A and
        // any-state X present, adding named B gives A, B, X, so each group keeps its order of
        // declaration.
        auto firstAny = std::find_if(transitions_.begin(), transitions_.end(),
                                     [](const Transition& t) { return t.from.empty(); });
        transitions_.insert(firstAny, std::move(transition));
    }
    // Room for the resolved routes is made as the animator is built: a
    // pooled copy made ahead resolves them at its first frame in play.
    if (routes_.capacity() < transitions_.size()) routes_.reserve(transitions_.capacity());
}

void Animator::AddFloat(std::string name, float value) { DeclareParameter(std::move(name), ParameterKind::Float, value); }

void Animator::AddBool(std::string name, bool value) {
    DeclareParameter(std::move(name), ParameterKind::Bool, value ? 1.0f : 0.0f);
}

void Animator::AddTrigger(std::string name) { DeclareParameter(std::move(name), ParameterKind::Trigger, 0.0f); }

void Animator::SetDefaultState(std::string_view name) {
    const int index = FindState(name);
    if (index < 0) {
        Warn("no state", name);
        return;
    }
    default_ = index;
    // Once Play or Advance has run, a new default only matters for the next reset in OnDisable;
    // the state being played is not interrupted.
    if (!touched_) {
        current_ = index;
        time_ = 0.0f;
        loops_ = 0;
        finished_ = false;
    }
}

void Animator::SetTrigger(std::string_view name) {
    CostMeter::Scope cost(CostMeter::Animation);
    if (Parameter* p = FindParameter(name, ParameterKind::Trigger)) {
        SetTriggerValue(*p, 1.0f);
    } else {
        Warn("no trigger", name);
    }
}

void Animator::ResetTrigger(std::string_view name) {
    if (Parameter* p = FindParameter(name, ParameterKind::Trigger)) {
        SetTriggerValue(*p, 0.0f);
    } else {
        Warn("no trigger", name);
    }
}

// An unknown name is simply not set, with no warning, unlike GetFloat and GetBool.
bool Animator::IsTriggerSet(std::string_view name) const {
    const Parameter* p = FindParameter(name, ParameterKind::Trigger);
    return p && p->value != 0.0f;
}

void Animator::SetFloat(std::string_view name, float value) {
    CostMeter::Scope cost(CostMeter::Animation);
    if (Parameter* p = FindParameter(name, ParameterKind::Float)) {
        p->value = value;
    } else {
        Warn("no float parameter", name);
    }
}

float Animator::GetFloat(std::string_view name) const {
    if (const Parameter* p = FindParameter(name, ParameterKind::Float)) return p->value;
    Warn("no float parameter", name);
    return 0.0f;
}

void Animator::SetBool(std::string_view name, bool value) {
    if (Parameter* p = FindParameter(name, ParameterKind::Bool)) {
        p->value = value ? 1.0f : 0.0f;
    } else {
        Warn("no bool parameter", name);
    }
}

bool Animator::GetBool(std::string_view name) const {
    if (const Parameter* p = FindParameter(name, ParameterKind::Bool)) return p->value != 0.0f;
    Warn("no bool parameter", name);
    return false;
}

// Matches the name in any kind, while the typed lookups also compare the kind; a float and a
// trigger may share a name.
bool Animator::HasParameter(std::string_view name) const {
    return std::any_of(parameters_.begin(), parameters_.end(), [name](const Parameter& p) { return p.name == name; });
}

void Animator::Play(std::string_view state, float normalizedTime) {
    const int index = FindState(state);
    if (index < 0) {
        Warn("no state", state);
        return;
    }
    touched_ = true;
    Enter(index, normalizedTime);
}

const std::string& Animator::currentState() const {
    static const std::string kNone;
    return current_ >= 0 ? states_[static_cast<std::size_t>(current_)].name : kNone;
}

bool Animator::IsInState(std::string_view name) const { return current_ >= 0 && currentState() == name; }

float Animator::stateLength() const { return current_ >= 0 ? states_[static_cast<std::size_t>(current_)].length : 0.0f; }

// Whole loops plus the fraction of the current one: length 2, 3 loops and 0.5 seconds give 3.25. A
// state of zero length cannot be divided, so it reports 1 when looping or finished, else 0.
float Animator::normalizedTime() const {
    const float length = stateLength();
    if (current_ < 0) return 0.0f;
    if (length <= 0.0f) return finished_ || states_[static_cast<std::size_t>(current_)].loop ? 1.0f : 0.0f;
    return static_cast<float>(loops_) + time_ / length;
}

// The fraction alone, without the loops: 0.25 where normalizedTime gives 3.25.
float Animator::phase() const {
    const float length = stateLength();
    if (length <= 0.0f) return finished_ ? 1.0f : 0.0f;
    return time_ / length;
}

float Animator::timeInState() const { return static_cast<float>(loops_) * stateLength() + time_; }

// LateUpdate reads the time through this pointer, so Awake has to run before it.
void Animator::Awake() { clock_ = &scene().time(); }

void Animator::LateUpdate() {
    CostMeter::Scope cost(CostMeter::Animation);
    const Time& t = *clock_;
    Advance(useUnscaledTime ? t.unscaledDeltaTime : t.deltaTime);
}

void Animator::Resolve() {
    routes_.resize(transitions_.size());
    for (std::size_t i = 0; i < transitions_.size(); ++i) {
        const Transition& t = transitions_[i];
        Route& route = routes_[i];
        route.from = t.from.empty() ? kAny : FindState(t.from);
        // A misspelled source state gets its own marker, so that the route matches no state
        // instead of passing for an any-state one.
        if (route.from < 0 && !t.from.empty()) route.from = kNowhere;
        const Parameter* trigger = FindParameter(t.trigger, ParameterKind::Trigger);
        // Positions are kept rather than pointers, because parameters_ may reallocate as it grows.
        // TakeTransition skips a route whose trigger is -1.
        route.trigger = trigger ? static_cast<int>(trigger - parameters_.data()) : -1;
        route.to = FindState(t.to);
    }
    for (std::size_t i = 0; i < states_.size(); ++i) {
        const AnimatorState& state = states_[i];
        StateLinks& links = links_[i];
        const Parameter* speed =
            state.speedParameter.empty() ? nullptr : FindParameter(state.speedParameter, ParameterKind::Float);
        links.speedParameter = speed ? static_cast<int>(speed - parameters_.data()) : -1;
        links.exit = state.exitState.empty() ? -1 : FindState(state.exitState);
        // Separates a state that has no exit, which just holds its end, from one whose exit name
        // was not found, which Advance warns about.
        links.exitKnown = state.exitState.empty() || links.exit >= 0;
    }
    resolved_ = true;
}

void Animator::OnDisable() {
    if (keepStateOnDisable) return;
    // A pooled object comes back from its default state with no stale
    // triggers; float and bool values stay (the owner may set them first).
    for (Parameter& p : parameters_) {
        if (p.kind == ParameterKind::Trigger) p.value = 0.0f;
    }
    // The loop above clears triggers without SetTriggerValue, so the count has to be reset along
    // with them.
    setTriggers_ = 0;
    current_ = default_;
    time_ = 0.0f;
    loops_ = 0;
    finished_ = false;
    touched_ = false;
    // If a stateFinished listener disables the animator, the changed serial stops Advance from
    // following the old exit state.
    ++serial_;
}

void Animator::Advance(float seconds) {
    if (current_ < 0) return;
    touched_ = true;
    if (!resolved_) Resolve();
    // Transitions happen even when frozen: only the clock stops.
    if (TakeTransition()) return;

    const AnimatorState& state = states_[static_cast<std::size_t>(current_)];
    // The factors multiply: animator speed 2, state speed 0.5 and a parameter of 3 give a rate of
    // 3, so 0.1 seconds advance the state by 0.3. A zero factor freezes it.
    float rate = speed * state.speed;
    if (const int p = links_[static_cast<std::size_t>(current_)].speedParameter; p >= 0) {
        rate *= parameters_[static_cast<std::size_t>(p)].value;
    }
    const float step = seconds * rate;

    if (state.loop) {
        if (state.length <= 0.0f) return;
        time_ += step;
        if (time_ >= state.length || time_ < 0.0f) {
            // With length 2, a time of 4.5 wraps twice and leaves 0.5. Playing backwards works
            // too: -0.5 floors to -1 wrap, which lowers loops_ by one and leaves 1.5.
            const float wraps = std::floor(time_ / state.length);
            loops_ += static_cast<int>(wraps);
            time_ -= wraps * state.length;
            // Rounding can leave time_ a hair outside [0, length).
            if (time_ >= state.length || time_ < 0.0f) time_ = 0.0f;
        }
        return;
    }

    // A finished state rests at its end, and stateFinished is not raised again until the state is
    // entered anew.
    if (finished_) return;
    time_ = std::clamp(time_ + step, 0.0f, state.length);
    if (time_ < state.length) return;

    finished_ = true;
    const std::uint32_t serial = serial_;
    // An index, since a listener that adds states may reallocate states_ and leave the `state`
    // reference dangling.
    const int finishedIndex = current_;
    stateFinished.Raise(states_[static_cast<std::size_t>(finishedIndex)].name);
    // A listener may have played another state or reset the animator.
    if (serial_ != serial) return;
    // (A listener may also have added states.)
    if (!resolved_) Resolve();
    const StateLinks& links = links_[static_cast<std::size_t>(finishedIndex)];
    if (!links.exitKnown) {
        Warn("no exit state", states_[static_cast<std::size_t>(finishedIndex)].exitState);
        return;
    }
    if (links.exit < 0) return;
    Enter(links.exit, 0.0f);
}

bool Animator::TakeTransition() {
    // Most frames of most animators: no trigger waits.
    if (setTriggers_ == 0) return false;
    for (std::size_t i = 0; i < routes_.size(); ++i) {
        const Route& t = routes_[i];
        // Skipped before the trigger is touched, so a trigger meant for another state stays set
        // until that state is reached or the trigger is reset.
        if (t.from != kAny && t.from != current_) continue;
        if (t.trigger < 0) continue;
        Parameter& trigger = parameters_[static_cast<std::size_t>(t.trigger)];
        if (trigger.value == 0.0f) continue;
        // Used up before Enter raises its events, so a listener that sets the same trigger again
        // keeps it for a later frame. It also stops a later route from firing on the same setting.
        SetTriggerValue(trigger, 0.0f);
        if (t.to == current_) continue;  // already there: used up, no restart
        if (t.to < 0) {
            Warn("no transition target", transitions_[i].to);
            continue;
        }
        Enter(t.to, 0.0f);
        return true;
    }
    return false;
}

void Animator::Enter(int index, float normalizedTime) {
    const int previous = current_;
    const AnimatorState& state = states_[static_cast<std::size_t>(index)];
    current_ = index;
    finished_ = false;
    loops_ = 0;
    time_ = 0.0f;
    // A looping state accepts a start beyond 1: 2.25 with length 4 gives 2 loops and 1 second.
    // Others clamp to the range 0 to 1.
    if (state.loop) {
        const float start = std::max(0.0f, normalizedTime);
        loops_ = static_cast<int>(std::floor(start));
        time_ = (start - static_cast<float>(loops_)) * state.length;
    } else {
        time_ = Clamp01(normalizedTime) * state.length;
    }
    // The new state is fully in place before listeners run. If a stateExited listener enters yet
    // another state, the serial differs and the entry event for this overtaken state is left out.
    const std::uint32_t serial = ++serial_;
    if (previous >= 0) stateExited.Raise(states_[static_cast<std::size_t>(previous)].name);
    if (serial_ == serial) stateEntered.Raise(states_[static_cast<std::size_t>(index)].name);
}

int Animator::FindState(std::string_view name) const {
    for (std::size_t i = 0; i < states_.size(); ++i) {
        if (states_[i].name == name) return static_cast<int>(i);
    }
    return -1;
}

Animator::Parameter* Animator::FindParameter(std::string_view name, ParameterKind kind) {
    for (Parameter& p : parameters_) {
        if (p.kind == kind && p.name == name) return &p;
    }
    return nullptr;
}

const Animator::Parameter* Animator::FindParameter(std::string_view name, ParameterKind kind) const {
    return const_cast<Animator*>(this)->FindParameter(name, kind);
}

void Animator::DeclareParameter(std::string name, ParameterKind kind, float value) {
    // Declaring a parameter again only overwrites its value; its index stays, so resolved routes
    // remain valid.
    if (Parameter* p = FindParameter(name, kind)) {
        if (kind == ParameterKind::Trigger) {
            SetTriggerValue(*p, value);
        } else {
            p->value = value;
        }
        return;
    }
    // Added at 0 and then set, so that SetTriggerValue sees the change and counts a trigger that
    // starts set.
    parameters_.push_back(Parameter{std::move(name), kind, 0.0f});
    if (kind == ParameterKind::Trigger) {
        SetTriggerValue(parameters_.back(), value);
    } else {
        parameters_.back().value = value;
    }
    resolved_ = false;
}

// Keeps setTriggers_ equal to the number of triggers that are set, which lets TakeTransition
// return early at 0. Only a change between clear and set counts, so setting a trigger twice adds
// one.
void Animator::SetTriggerValue(Parameter& trigger, float value) {
    const bool was = trigger.value != 0.0f;
    trigger.value = value;
    const bool is = trigger.value != 0.0f;
    if (was != is) setTriggers_ += is ? 1 : -1;
}

void Animator::Warn(std::string_view what, std::string_view name) const {
    Log::Debug("Animator '{0}': {1} '{2}'", gameObject() ? gameObject()->Path() : std::string("?"), what, name);
}

}  // namespace zp
