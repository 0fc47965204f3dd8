#pragma once

#include <functional>
#include <istream>
#include <string>
#include <vector>

namespace zp {

// A driver script played in the window: one line a frame, between frames
// as the headless driver runs them, while the window keeps drawing.
// `frames N` and `wait S` are kept here: they mean go on playing and
// drawing for N frames or S seconds (of the fixed 1/60 s step in a
// screenshot run, of real time otherwise). Every other line goes to the
// driver.
class WindowScript {
public:
    // Reads a `frames N` or `wait S` line as the driver would: true with the
    // whole frames of the driver's step it runs (and, for a wait, its
    // seconds); false for any other line and for a bad one, which then goes
    // to the driver to be reported.
    using TimingParser = std::function<bool(const std::string& line, long& frames, float& seconds, bool& isWait)>;

    explicit WindowScript(TimingParser parseTiming) : parseTiming_(std::move(parseTiming)) {}

    void Load(std::istream& in);
    bool empty() const { return lines_.empty(); }

    // At the start of a frame: the line to run in it, if one is due.
    // `now` is real seconds since the start.
    bool Next(double now, bool fixedStep, std::string& line, int& number);
    // Every line ran and every wait is over.
    bool finished(double now) const { return next_ >= lines_.size() && pendingFrames_ <= 0 && now >= waitUntil_; }

private:
    TimingParser parseTiming_;
    std::vector<std::string> lines_;
    std::size_t next_ = 0;
    long pendingFrames_ = 0;
    double waitUntil_ = 0;
};

}  // namespace zp
