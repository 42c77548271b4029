#pragma once
// What two journals share, for finding copies: each journal's cells (its coil tests' readings
// and every value measured, with the inputs of the row it was measured at) as 64-bit hashes, and
// the pairs of journals that hand in the same file, the same coil readings or most of the same
// measured values. The pairs are found through an index from each cell to the journals holding
// it, so the work grows with the cells two journals share, not with the product of their rows.
// No Qt.

#include <cstdint>
#include <string_view>
#include <vector>

#include "lab/journal/journal_model.h"

// FNV-1a, 64 bits (offset basis 14695981039346656037, prime 1099511628211): a documented hash
// that is the same on every processor.
std::uint64_t Fnv1a64(std::string_view bytes, std::uint64_t hash = 14695981039346656037ull);

// The cells of a journal. A number is taken by its value, so "0,74", "0.74" and "0,740" are one
// cell; a text that is no number is taken as it stands.
struct CopyCells {
    std::vector<std::uint64_t> coilReadings;  // a coil test's five readings each; sorted, unique
    std::vector<std::uint64_t> measured;      // sorted, unique
};
CopyCells CopyCellsOf(const JournalModel &journal);

// Two journals are copies of each other when at least this share (per cent) of the measured
// cells of each is in the other, and the larger holds at least kFewestComparedCells: one or two
// equal readings are chance.
inline constexpr int kCopyShare = 85;
inline constexpr int kFewestComparedCells = 5;

enum class CopyKind { SameFile, SameCoilReadings, SameMeasured };

// One journal as the copy check takes it; a file that was not read is compared with none (it is
// flagged already).
struct CopyInput {
    std::uint64_t fileHash = 0;  // of its bytes
    bool read = false;
    const CopyCells *cells = nullptr;
};

struct CopyPair {
    int first = 0, second = 0;  // positions in the inputs, first < second
    CopyKind kind = CopyKind::SameFile;
    int sharedCells = 0;  // for SameMeasured
    int percent = 0;      // of the larger journal's measured cells, rounded down
};

// Every pair of copies, ordered by first then second; a pair appears once, by the strongest
// kind (the same file before the same coil readings before the measured values).
std::vector<CopyPair> FindCopies(const std::vector<CopyInput> &inputs);
