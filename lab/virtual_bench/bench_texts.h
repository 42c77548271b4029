#pragma once
// The virtual bench's texts: the meters' ranges and what a screen reader says of a meter, the
// protocol's line of the bench, and the teacher's answer sheet of a variant. Every number is
// written with `separator`, the program's decimal separator (U',' or U'.'). No Qt.

#include <string>

#include "lab/virtual_bench/bench_circuit.h"

// A number with `decimals` digits after the separator, never "-0": "0,25".
std::string FixedText(double value, int decimals, char32_t separator);
// A range or a division's value as the switch writes it, with no trailing zeros: "0,25 А",
// "7,5 В", "300 Вт".
std::string RangeText(double range, const char *unit, char32_t separator);

// "Амперметр Iк, межа 5 А, 100 поділок: стрілка на 96,4 поділки"; " — перевантаження" added
// while the pointer rests against its stop.
std::string MeterDescription(MeterRole role, const MeterReading &reading, double pointerFraction,
                             char32_t separator);

// While the pointer swings: "Амперметр Iк, межа 5 А, 100 поділок: стрілка рухається", so a
// listener waits for the reading rather than hears the last one.
std::string MovingMeterDescription(MeterRole role, const MeterReading &reading, char32_t separator);

// "Віртуальний стенд, варіант 3F2A91C0, залікова книжка № 123456"
std::string VirtualBenchLine(const std::string &fingerprint, const std::string &recordBook);

// The teacher's answer sheet: the variant's coil (R=, R~, L, Zк at 50 Гц, C₀), the capacitors'
// true values, and each meter's class, ranges and fixed errors; lines ending in "\n".
std::string VariantSheet(const Variant &variant, char32_t separator);
