#pragma once

namespace zp {

// A prop's effect on the field, as the state report reads it: its kind and
// the game seconds until it leaves the field.
class FieldEffect {
public:
    virtual ~FieldEffect() = default;
    virtual const char* Kind() const = 0;
    // 0 once it is due.
    float TimeLeft() const;

protected:
    // The effect leaves the field `seconds` of game time from now.
    void LeavesIn(float seconds);

private:
    double endTime_ = 0;
};

}  // namespace zp
