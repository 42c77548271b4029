#include "lab/class_view/copy_measure.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <unordered_map>

#include "core/failure.h"
#include "core/number_text.h"

std::uint64_t Fnv1a64(std::string_view bytes, std::uint64_t hash)
{
    for (const char c : bytes) {
        hash ^= std::uint8_t(c);
        hash *= 1099511628211ull;
    }
    return hash;
}

namespace {

// A number text as its value's bits with a tag byte, or the text itself when it is no number;
// typed texts of a journal are in the current separator.
std::uint64_t AddValue(std::uint64_t hash, const std::string &text)
{
    try {
        const double value = ReadNumberText(text);
        const std::uint64_t bits = std::bit_cast<std::uint64_t>(value == 0 ? 0.0 : value);
        char bytes[9] = {'n'};
        std::memcpy(bytes + 1, &bits, sizeof bits);
        return Fnv1a64(std::string_view(bytes, sizeof bytes), hash);
    } catch (const Failure &) {
        hash = Fnv1a64("t", hash);
        return Fnv1a64(std::string_view(text.data(), text.size() + 1), hash);
    }
}

void SortUnique(std::vector<std::uint64_t> &hashes)
{
    std::sort(hashes.begin(), hashes.end());
    hashes.erase(std::unique(hashes.begin(), hashes.end()), hashes.end());
}

}  // namespace

CopyCells CopyCellsOf(const JournalModel &journal)
{
    CopyCells cells;
    for (const CoilTestRecord &coil : journal.coilTests()) {
        std::uint64_t hash = Fnv1a64("coil");
        for (const std::string &reading : coil.readings)
            hash = AddValue(hash, reading);
        cells.coilReadings.push_back(hash);
    }
    for (const JournalEntry &entry : journal.rows()) {
        const ExperimentRecord &e = entry.experiment;
        std::uint64_t row = Fnv1a64("row");
        for (const std::string *input : {&e.U, &e.C, &e.f})
            row = AddValue(row, *input);
        for (int q = 0; q < kMeasuredCount; ++q) {
            const std::string &text = MeasuredText(entry.measured, MeasuredQuantity(q));
            if (text.empty())
                continue;
            const char quantity[] = {'q', char('0' + q)};
            cells.measured.push_back(AddValue(Fnv1a64(std::string_view(quantity, 2), row), text));
        }
    }
    SortUnique(cells.coilReadings);
    SortUnique(cells.measured);
    return cells;
}

namespace {

using Index = std::unordered_map<std::uint64_t, std::vector<int>>;

// Each hash and the inputs holding it, in ascending order of input.
template <class Hashes>
Index IndexOf(const std::vector<CopyInput> &inputs, Hashes hashes)
{
    Index index;
    for (int i = 0; i < int(inputs.size()); ++i)
        for (const std::uint64_t hash : hashes(inputs[std::size_t(i)]))
            index[hash].push_back(i);
    return index;
}

const std::vector<std::uint64_t> kNone;

}  // namespace

std::vector<CopyPair> FindCopies(const std::vector<CopyInput> &inputs)
{
    const int n = int(inputs.size());
    std::vector<CopyPair> pairs;
    // Each pair is decided once, by its strongest kind: the pairs found so far, by the second
    // input, for the input being looked at.
    std::vector<int> seenFor(std::size_t(n), -1);

    const Index files = IndexOf(inputs, [](const CopyInput &input) {
        return input.read ? std::vector<std::uint64_t>{input.fileHash} : kNone;
    });
    const Index coils = IndexOf(
        inputs, [](const CopyInput &input) -> const auto & {
            return input.read && input.cells ? input.cells->coilReadings : kNone;
        });
    const Index measured = IndexOf(
        inputs, [](const CopyInput &input) -> const auto & {
            return input.read && input.cells ? input.cells->measured : kNone;
        });

    std::vector<int> shared(std::size_t(n), 0);
    std::vector<int> touched;
    for (int i = 0; i < n; ++i) {
        const CopyInput &input = inputs[std::size_t(i)];
        const auto add = [&](int j, CopyKind kind, int cells, int percent) {
            if (j <= i || seenFor[std::size_t(j)] == i)
                return;
            seenFor[std::size_t(j)] = i;
            pairs.push_back({i, j, kind, cells, percent});
        };
        std::vector<CopyPair>::size_type from = pairs.size();
        if (input.read && input.cells) {
            for (const int j : files.at(input.fileHash))
                add(j, CopyKind::SameFile, 0, 0);
            for (const std::uint64_t hash : input.cells->coilReadings)
                for (const int j : coils.at(hash))
                    add(j, CopyKind::SameCoilReadings, 0, 0);
            for (const std::uint64_t hash : input.cells->measured)
                for (const int j : measured.at(hash))
                    if (j > i && shared[std::size_t(j)]++ == 0)
                        touched.push_back(j);
            const int own = int(input.cells->measured.size());
            for (const int j : touched) {
                const int common = shared[std::size_t(j)];
                shared[std::size_t(j)] = 0;
                const int larger =
                    std::max(own, int(inputs[std::size_t(j)].cells->measured.size()));
                if (larger >= kFewestComparedCells && common * 100 >= kCopyShare * larger)
                    add(j, CopyKind::SameMeasured, common, common * 100 / larger);
            }
            touched.clear();
        }
        std::sort(pairs.begin() + std::ptrdiff_t(from), pairs.end(),
                  [](const CopyPair &a, const CopyPair &b) { return a.second < b.second; });
    }
    return pairs;
}
