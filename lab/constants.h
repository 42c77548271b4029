#pragma once
// The constants of the exercise, each in the form the lab's tables were worked out with. Every
// calculation takes them from here, so the coil test, the experiment and the sweeps agree to the
// last bit.

// Two pi as 2 × 3.1415926, on purpose: ω = kAngularFactor × f, in radians per second.
inline constexpr long double kAngularFactor = 6.2831852L;

// Capacitances are typed and shown in microfarads and enter the formulas in farads: the extended
// value nearest 10⁻⁶.
inline constexpr long double kMicrofaradsToFarads = 1e-6L;

// The other way, for a capacitance worked out in farads and shown in microfarads: exact.
inline constexpr long double kFaradsToMicrofarads = 1000000.0L;

// Degrees per radian as 180 / 3.1415926, matching the two pi above.
inline constexpr long double kDegreesPerRadian = 57.29578049044296832L;
