#pragma once
// The pointer of an analog meter: a damped second-order motion, the moving coil's spring against
// its air damper, that swings a little past a new reading and settles on it in about a second.
// The pointer never leaves its dial: the stops hold it a little below zero and a little beyond
// the scale's end, where it rests without bouncing. No Qt.

class PointerMotion {
public:
    // The stops, in fractions of the scale: where the pointer rests below zero and beyond the end.
    static constexpr double kLowStop = -0.015;
    static constexpr double kHighStop = 1.03;

    // Where the pointer goes: a fraction of the scale (1 its end), held to the stops; a value
    // that is not finite is taken as 0.
    void setTarget(double fraction);
    double target() const { return target_; }
    // Puts the pointer at its target at once (a meter shown for the first time).
    void settle();

    // Moves the pointer on by `seconds` (taken as at most a quarter of a second, a late frame);
    // returns whether it still moves.
    bool advance(double seconds);

    double position() const { return position_; }
    bool moving() const { return moving_; }

private:
    double position_ = 0;
    double velocity_ = 0;  // fractions of the scale per second
    double target_ = 0;
    bool moving_ = false;
};
