#include "platform/core/Routine.h"

#include <algorithm>
#include <cassert>

#include "platform/core/BlockRecycler.h"
#include "platform/core/Time.h"

namespace zp {
namespace {

// Timed waits end when the clock is this close to the end time: durations are
// floats and the clocks are sums of float frame steps, so 3 frames of 0.1 s
// must end a 0.3-s wait.
constexpr double kTimeTolerance = 1e-5;

}  // namespace

std::uint64_t RoutineScheduler::passSerial_ = 0;

// Signal

Signal::Signal() : state_(std::make_shared<detail::SignalState>()) {}

void Signal::Raise() {
    detail::SignalState& s = *state_;
    if (s.lastRaisePass != RoutineScheduler::passSerial_) {
        s.raisesBeforeLastPass = s.raises;
        s.lastRaisePass = RoutineScheduler::passSerial_;
    }
    ++s.raises;
}

std::uint64_t Signal::raiseCount() const { return state_->raises; }

// Routine

void* Routine::promise_type::operator new(std::size_t size) { return BlockRecycler::Take(size); }

void Routine::promise_type::operator delete(void* frame, std::size_t size) noexcept { BlockRecycler::Give(frame, size); }

Routine::promise_type::~promise_type() {
    // The scheduler destroys chains leaf first; this covers frames destroyed
    // some other way.
    if (child) std::exchange(child, {}).destroy();
}

bool Routine::Awaiter::await_suspend(Handle parent) noexcept {
    promise_type& pp = parent.promise();
    promise_type& cp = child.promise();
    cp.scheduler = pp.scheduler;
    cp.root = pp.root;
    cp.parent = parent;
    pp.child = std::exchange(child, {});
    pp.wait = detail::WaitKind::Child;
    // A routine stopped while it runs goes no further: the child never starts
    // and the chain is destroyed once control is back in the scheduler.
    if (pp.root->stopped) return true;
    Handle c = pp.child;
    c.resume();
    if (!c.done() || pp.root->stopped) return true;
    // The child finished without waiting: go on at once.
    pp.child = {};
    c.destroy();
    pp.wait = detail::WaitKind::None;
    return false;
}

// Awaitables

void WaitSeconds::await_suspend(Routine::Handle routine) const noexcept {
    auto& p = routine.promise();
    assert(p.scheduler && "routine not started by a scheduler");
    p.wait = detail::WaitKind::GameTime;
    p.waitPass = p.scheduler->framePass_;
    p.waitUntil = p.scheduler->time_.time + static_cast<double>(seconds);
}

void WaitRealSeconds::await_suspend(Routine::Handle routine) const noexcept {
    auto& p = routine.promise();
    assert(p.scheduler && "routine not started by a scheduler");
    p.wait = detail::WaitKind::RealTime;
    p.waitPass = p.scheduler->framePass_;
    p.waitUntil = p.scheduler->time_.unscaledTime + static_cast<double>(seconds);
}

void NextFrame::await_suspend(Routine::Handle routine) const noexcept {
    auto& p = routine.promise();
    assert(p.scheduler && "routine not started by a scheduler");
    p.wait = detail::WaitKind::Frame;
    p.waitPass = p.scheduler->framePass_;
}

void NextPhysicsStep::await_suspend(Routine::Handle routine) const noexcept {
    auto& p = routine.promise();
    assert(p.scheduler && "routine not started by a scheduler");
    p.wait = detail::WaitKind::PhysicsStep;
    p.waitPass = p.scheduler->physicsPass_;
}

void WaitSignal::await_suspend(Routine::Handle routine) const noexcept {
    auto& p = routine.promise();
    p.wait = detail::WaitKind::Signal;
    p.signal = target->state_;
    p.signalRaises = target->state_->raises;
}

// RoutineScheduler

RoutineScheduler::RoutineScheduler(Time& time) : time_(time) {}

RoutineScheduler::~RoutineScheduler() {
    ++busy_;
    // Destructors of frame locals may start or stop routines: index, don't iterate.
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        if (Routine::Handle root = std::exchange(entries_[i].root, {})) {
            root.promise().stopped = true;
            DestroyChain(root);
        }
    }
}

RoutineHandle RoutineScheduler::Start(Component* owner, Routine routine) {
    Routine::Handle root = std::exchange(routine.handle_, {});
    if (!root) return {};
    Routine::promise_type& p = root.promise();
    p.scheduler = this;
    p.root = &p;
    const std::uint64_t id = ++lastId_;
    entries_.push_back(Entry{id, owner, root});
    ++busy_;
    Step(entries_.size() - 1);
    --busy_;
    CompactIfIdle();
    return RoutineHandle{id};
}

void RoutineScheduler::Stop(RoutineHandle handle) {
    if (!handle) return;
    const std::size_t index = Find(handle.id);
    if (index == entries_.size()) return;
    if (RequestStop(index)) CompactIfIdle();
}

void RoutineScheduler::StopAll(const Component* owner) {
    ++busy_;
    bool killed = false;
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        if (entries_[i].owner == owner && entries_[i].root) killed |= RequestStop(i);
    }
    --busy_;
    if (killed) CompactIfIdle();
}

bool RoutineScheduler::IsRunning(RoutineHandle handle) const {
    if (!handle) return false;
    const std::size_t index = Find(handle.id);
    if (index == entries_.size()) return false;
    const Routine::Handle root = entries_[index].root;
    return root && !root.promise().stopped;
}

void RoutineScheduler::ResumeFrame() { RunPass(Pass::Frame); }

void RoutineScheduler::ResumePhysicsStep() { RunPass(Pass::PhysicsStep); }

std::size_t RoutineScheduler::activeCount() const {
    return static_cast<std::size_t>(std::count_if(entries_.begin(), entries_.end(), [](const Entry& e) {
        return e.root && !e.root.promise().stopped;
    }));
}

std::size_t RoutineScheduler::activeCount(const Component* owner) const {
    return static_cast<std::size_t>(std::count_if(entries_.begin(), entries_.end(), [&](const Entry& e) {
        return e.owner == owner && e.root && !e.root.promise().stopped;
    }));
}

void RoutineScheduler::RunPass(Pass pass) {
    ++passSerial_;
    if (pass == Pass::Frame) {
        ++framePass_;
    } else {
        ++physicsPass_;
    }
    ++busy_;
    // Routines started during the pass are appended past `count` and wait for
    // the next pass; nothing is erased until the pass is over.
    const std::size_t count = entries_.size();
    for (std::size_t i = 0; i < count; ++i) {
        const Routine::Handle root = entries_[i].root;
        if (!root || root.promise().stopped) continue;
        if (!Ready(Leaf(root).promise(), pass)) continue;
        Step(i);
    }
    --busy_;
    CompactIfIdle();
}

bool RoutineScheduler::Ready(const Routine::promise_type& leaf, Pass pass) const {
    using detail::WaitKind;
    switch (leaf.wait) {
        case WaitKind::Frame:
            return pass == Pass::Frame && framePass_ > leaf.waitPass;
        case WaitKind::PhysicsStep:
            return pass == Pass::PhysicsStep && physicsPass_ > leaf.waitPass;
        case WaitKind::GameTime:
            return pass == Pass::Frame && framePass_ > leaf.waitPass && time_.time + kTimeTolerance >= leaf.waitUntil;
        case WaitKind::RealTime:
            return pass == Pass::Frame && framePass_ > leaf.waitPass &&
                   time_.unscaledTime + kTimeTolerance >= leaf.waitUntil;
        case WaitKind::Signal: {
            const detail::SignalState& s = *leaf.signal;
            const std::uint64_t counted = s.lastRaisePass == passSerial_ ? s.raisesBeforeLastPass : s.raises;
            return counted > leaf.signalRaises;
        }
        case WaitKind::None:
        case WaitKind::Child:
            return false;
    }
    return false;
}

void RoutineScheduler::Step(std::size_t index) {
    // Only called while busy_ > 0, so `index` stays valid even if the vector
    // grows (and moves) while the routine runs.
    const Routine::Handle root = entries_[index].root;
    Routine::promise_type& rp = root.promise();
    rp.executing = true;
    Routine::Handle leaf = Leaf(root);
    leaf.promise().wait = detail::WaitKind::None;
    leaf.promise().signal.reset();
    leaf.resume();
    // A finished child hands control back to the routine awaiting it.
    while (!rp.stopped && leaf.done() && leaf != root) {
        const Routine::Handle parent = leaf.promise().parent;
        parent.promise().child = {};
        leaf.destroy();
        parent.promise().wait = detail::WaitKind::None;
        leaf = parent;
        leaf.resume();
    }
    rp.executing = false;
    if (rp.stopped || root.done()) Kill(index);
}

void RoutineScheduler::Kill(std::size_t index) {
    const Routine::Handle root = std::exchange(entries_[index].root, {});
    if (!root) return;
    ++deadCount_;
    root.promise().stopped = true;
    // Frame destructors may stop other routines; keep the list in place meanwhile.
    ++busy_;
    DestroyChain(root);
    --busy_;
}

bool RoutineScheduler::RequestStop(std::size_t index) {
    const Routine::Handle root = entries_[index].root;
    if (!root) return false;
    Routine::promise_type& rp = root.promise();
    if (rp.stopped) return false;
    rp.stopped = true;
    // A routine on the stack is destroyed by Step once it suspends.
    if (rp.executing) return false;
    Kill(index);
    return true;
}

std::size_t RoutineScheduler::Find(std::uint64_t id) const {
    auto it = std::lower_bound(entries_.begin(), entries_.end(), id,
                               [](const Entry& e, std::uint64_t value) { return e.id < value; });
    if (it == entries_.end() || it->id != id) return entries_.size();
    return static_cast<std::size_t>(it - entries_.begin());
}

void RoutineScheduler::CompactIfIdle() {
    if (busy_ > 0 || deadCount_ == 0) return;
    std::erase_if(entries_, [](const Entry& e) { return !e.root; });
    deadCount_ = 0;
}

Routine::Handle RoutineScheduler::Leaf(Routine::Handle root) {
    Routine::Handle leaf = root;
    while (leaf.promise().child) leaf = leaf.promise().child;
    return leaf;
}

void RoutineScheduler::DestroyChain(Routine::Handle root) {
    // Innermost first: a child's locals may refer to its parent's.
    Routine::Handle frame = Leaf(root);
    while (frame) {
        const Routine::Handle parent = frame.promise().parent;
        if (parent) parent.promise().child = {};
        frame.destroy();
        if (frame == root) break;
        frame = parent;
    }
}

}  // namespace zp
