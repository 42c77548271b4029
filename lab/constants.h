#pragma once
// The constants of the exercise, each in the form the lab's tables were worked out with. Every
// calculation takes them from here, so the coil test, the experiment and the sweeps agree to the
// last bit. Each is given by its bits in the x87 extended format, which are the same on every
// processor; the decimal beside it is the one it is the nearest extended value of.

#include "core/extended_type.h"

// Two pi as 2 × 3.1415926, on purpose: ω = kAngularFactor × f, in radians per second.
// 6.2831852 rounded to extended.
inline constexpr Extended kAngularFactor = ExtendedFromBits(0x4001, 0xC90FDA6896C24EC5);

// Capacitances are typed and shown in microfarads and enter the formulas in farads: the extended
// value nearest 10⁻⁶.
inline constexpr Extended kMicrofaradsToFarads = ExtendedFromBits(0x3FEB, 0x8637BD05AF6C69B6);

// The other way, for a capacitance worked out in farads and shown in microfarads: 10⁶, exact.
inline constexpr Extended kFaradsToMicrofarads = ExtendedFromBits(0x4012, 0xF424000000000000);

// Degrees per radian as 180 / 3.1415926, matching the two pi above: 57.29578049044296832 rounded
// to extended.
inline constexpr Extended kDegreesPerRadian = ExtendedFromBits(0x4004, 0xE52EE114B4FD53AB);
