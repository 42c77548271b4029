#include "lab/virtual_bench/pointer_motion.h"

#include <algorithm>
#include <cmath>

namespace {

// The natural angular frequency (1/s) and the damping ratio: with ζ = 0,7 the pointer swings
// about 5 % past a new reading and is within 1 % of the scale of it after about a second.
constexpr double kNatural = 6.0;
constexpr double kDamping = 0.7;
// The integration step, s: semi-implicit Euler, stable far beyond this step.
constexpr double kStep = 0.001;
// Settled: this near the target (a hundredth of a division of a 100-division scale) and this slow.
constexpr double kNear = 1e-4;
constexpr double kSlow = 1e-3;

}  // namespace

void PointerMotion::setTarget(double fraction)
{
    if (!std::isfinite(fraction))
        fraction = 0;
    fraction = std::clamp(fraction, kLowStop, kHighStop);
    if (fraction == target_ && !moving_ && position_ == target_)
        return;
    target_ = fraction;
    moving_ = true;
}

void PointerMotion::settle()
{
    position_ = target_;
    velocity_ = 0;
    moving_ = false;
}

bool PointerMotion::advance(double seconds)
{
    if (!moving_)
        return false;
    if (!std::isfinite(seconds) || seconds <= 0)
        return moving_;
    seconds = std::min(seconds, 0.25);
    const int steps = std::max(1, int(std::ceil(seconds / kStep)));
    const double dt = seconds / steps;
    for (int i = 0; i < steps; ++i) {
        const double acceleration =
            kNatural * kNatural * (target_ - position_) - 2 * kDamping * kNatural * velocity_;
        velocity_ += acceleration * dt;
        position_ += velocity_ * dt;
        if (position_ < kLowStop || position_ > kHighStop) {
            position_ = std::clamp(position_, kLowStop, kHighStop);
            velocity_ = 0;
        }
    }
    if (std::abs(position_ - target_) < kNear && std::abs(velocity_) < kSlow)
        settle();
    return moving_;
}
