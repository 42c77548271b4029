#pragma once
// The steps of the sinusoidal circuit that several calculations share. Each is evaluated in
// extended precision and returned unstored: where a caller keeps a step as a double, it stores
// it itself, so sharing a step never adds or removes a rounding.

#include "core/extended_type.h"

// ω = 2π·f, radians per second.
Extended AngularFrequency(Extended f);

// ω·C of a capacitance C in microfarads, in siemens, formed as 2π·f·C·10⁻⁶ in that order.
Extended OmegaC(Extended f, Extended C);

// The capacitor's reactance 1 / (ω·C), ohms. A zero capacitance or frequency fails with division
// by zero.
Extended CapacitorReactance(Extended f, Extended C);

// The capacitor's susceptance as the reciprocal of its reactance, siemens (not ω·C itself: the
// two reciprocals are part of the arithmetic the results were worked out with).
Extended CapacitorSusceptance(Extended f, Extended C);

// |Y| of the coil (gk, bk) and the capacitor (bc) in parallel: √((bk − bc)² + gk²), siemens.
Extended Admittance(Extended gk, Extended bk, Extended bc);

// Active power U²·gk, watts.
Extended ActivePower(Extended U, Extended gk);

// The power factor as active over apparent power; no voltage gives 0/0, an invalid operation.
Extended PowerFactor(Extended active, Extended apparent);

// The phase angle of the total current against the voltage, atan((bk − bc) / gk) in degrees.
Extended PhaseAngleDegrees(Extended gk, Extended bk, Extended bc);

// The capacitance at which the parallel circuit is in resonance (the total current smallest,
// cos φ = 1, φ = 0): C₀ = bк / ω, in microfarads. For a real coil it differs from the ideal coil's
// 1 / (ω²·Lк): the coil's resistance makes bк smaller than 1 / Xк.
Extended ResonanceCapacitance(Extended f, Extended bk);
