#pragma once
// The journal as data, apart from any window: the coil tests, the experiments with their numbers,
// what the student writes into the protocol and which rows' diagrams go into it, and the
// changes made to them. The journal window and the protocol show it; the recovery file and the
// journal file are written from it. No Qt.
//
//   JournalModel journal;
//   journal.setListener([](unsigned parts) { … });  // after every change
//   journal.addCoilTest(coil);                     // coil test № 1
//   journal.addExperiment(experiment);             // row № 1, made with coil test № 1
//   journal.deleteRows({1});                       // row № 1 goes; the next is still № 2
//   journal.undo();                                // row № 1 is back

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "lab/graphs/sweep.h"
#include "lab/measurement/instruments.h"
#include "lab/journal/journal_table.h"
#include "lab/records.h"
#include "lab/self_check/self_check_answers.h"

// What the student writes into the protocol, as typed (UTF-8).
struct ProtocolFields {
    std::string student, group, conclusions;
    // The fields below may stay empty; their initialisers let a record be written without them.
    std::string teacher = {};  // who checks the work
    // The student's record-book number (номер залікової книжки); the virtual bench writes the
    // one its variant was made with.
    std::string recordBook = {};
    // The student's e-mail, by which the teacher's gradebook knows them.
    std::string email = {};

    bool operator==(const ProtocolFields &) const = default;
};

// That the exercise was done on the virtual bench, and the variant's fingerprint (eight
// hexadecimal digits of the key's and the record-book number's digest; never the key).
struct VirtualBenchUse {
    std::string fingerprint;

    bool operator==(const VirtualBenchUse &) const = default;
};

// A measured value as typed, kept with `separator` (the current one): spaces around it go, and a
// number typed with the other of "," and "." is written with `separator` ("0.74" → "0,74");
// any other text stays as typed (the table marks it).
std::string MeasuredTextWithSeparator(const std::string &text, char32_t separator);

// One experiment of the journal.
struct JournalEntry {
    int number = 0;    // 1, 2, … in the order the experiments were made; never reused
    int coilTest = 0;  // the number of the coil test it was made with; 0 for none
    ExperimentRecord experiment;
    MeasuredValues
        measured;  // what the student read with the instruments at this capacitance, if anything
    RowAnswers answers = {};  // the student's own quantities of this row ("Самоперевірка")

    JournalRow row() const { return {coilTest, experiment}; }
    bool operator==(const JournalEntry &) const = default;
};

// Which rows' diagrams go into the protocol: the rule of the protocol (the rows around C₀), or
// the rows the student ticked, by their numbers.
struct DiagramChoice {
    bool automatic = true;
    std::vector<int> numbers;  // ascending; empty while automatic

    bool operator==(const DiagramChoice &) const = default;
};

// Everything the journal holds, as a file keeps it. The typed texts (the readings, U, C and f)
// and the coil captions' texts are written with `separator`.
struct JournalContent {
    std::vector<CoilTestRecord> coilTests;  // coil test № n is coilTests[n - 1]
    std::vector<JournalEntry> rows;         // ascending numbers
    int nextNumber = 1;                     // above every number given so far
    ProtocolFields fields;
    DiagramChoice diagrams;
    Instruments instruments;  // the instruments the measured values were read on
    std::optional<VirtualBenchUse> virtualBench;  // none: not done on the virtual bench
    // The student's own results of the coil tests, by coil test number ("Самоперевірка"); a
    // coil test with nothing typed has none.
    std::map<int, CoilAnswers> coilAnswers;
    // The teacher's tolerance of the self-check, in per cent (0,1 … 10).
    double selfCheckTolerance = kDefaultTolerancePercent;
    // The sweeps that drew the charts of graphs 1, 2 and 3, by the values of their first ticks,
    // so that a journal opened in another run still has its charts; none: that chart was not
    // drawn, or not from values the journal could keep.
    std::array<std::optional<SweepInputs>, 3> sweeps = {};
    char32_t separator = U'.';

    bool operator==(const JournalContent &) const = default;
};

// The parts of the journal a change touched, or-ed together.
enum JournalPart : unsigned {
    kJournalCoilTests = 1u << 0,
    kJournalRows = 1u << 1,
    kJournalFields = 1u << 2,
    kJournalDiagrams = 1u << 3,
    kJournalInstruments = 1u << 4,
    kJournalMeasured = 1u << 5,   // a row's measured values (the rows themselves stay)
    kJournalSelfCheck = 1u << 6,  // the student's own values or the tolerance they are judged by
    kJournalSweeps = 1u << 7,     // the sweeps that drew the charts
    kJournalEverything = (1u << 8) - 1,
};

class JournalModel {
public:
    // At most this many diagrams go into the protocol.
    static constexpr int kMostDiagrams = 3;

    // Called once after every change, with the parts it touched.
    using Listener = std::function<void(unsigned parts)>;

    // An empty journal, its texts to be written with the current separator.
    JournalModel();
    // A journal holding `content` (as the journal file's reader has checked it).
    explicit JournalModel(JournalContent content);

    const JournalContent &content() const { return content_; }
    const std::vector<CoilTestRecord> &coilTests() const { return content_.coilTests; }
    const std::vector<JournalEntry> &rows() const { return content_.rows; }
    const ProtocolFields &fields() const { return content_.fields; }
    const DiagramChoice &diagramChoice() const { return content_.diagrams; }
    const Instruments &instruments() const { return content_.instruments; }
    const std::optional<VirtualBenchUse> &virtualBench() const { return content_.virtualBench; }
    int nextNumber() const { return content_.nextNumber; }
    char32_t separator() const { return content_.separator; }
    // Neither a coil test nor a row.
    bool empty() const { return content_.coilTests.empty() && content_.rows.empty(); }

    // Coil test № `number`, none for a number the journal has not.
    const CoilTestRecord *coilTest(int number) const;
    // The number of the coil test new rows are made with: the latest made, or the earlier one
    // whose readings a coil test repeated since (0: none yet).
    int currentCoilTest() const;
    // That coil test, none while there is none.
    const CoilTestRecord *latestCoilTest() const;
    // The resonance capacitance of that coil test, in microfarads.
    std::optional<double> resonanceMicrofarads() const;
    // Row № `number` and where it stands in rows(); none and -1 for a number the journal has not.
    const JournalEntry *row(int number) const;
    int positionOf(int number) const;
    // The rows as the table's and the protocol's functions take them, in order.
    std::vector<JournalRow> journalRows() const;
    // The numbers of the rows whose diagrams the protocol shows, ascending: the student's, or
    // while the choice is automatic those DefaultDiagramRows picks.
    std::vector<int> diagramNumbers() const;

    // Goes up by one at every change; a writer that saw this revision has seen everything.
    std::uint64_t revision() const { return revision_; }
    // The listener stays with the journal it was set on: a copy has none, and an assignment
    // keeps the one of the journal assigned to (without calling it: replaceWith tells it).
    void setListener(Listener listener) { listener_.call = std::move(listener); }

    // A coil test: the next number of coil test, or, where a coil test of the journal has the
    // very same readings and results, that one again. New rows are made with it.
    void addCoilTest(const CoilTestRecord &record);
    // An experiment with the current coil test; returns the number its row got.
    int addExperiment(const ExperimentRecord &record);
    // The rows of these numbers leave the journal (numbers it has not are passed over); the
    // others keep their numbers, and the student's diagram choice keeps every row not deleted.
    // Returns whether any row went. Undoable.
    bool deleteRows(const std::vector<int> &numbers);
    // Every row leaves the journal and the diagram choice is the protocol's rule again; the
    // coil tests, the fields and the next number stay. Returns whether there was a row. Undoable;
    // the window asks before, the journal does not.
    bool clear();

    // What the next undo would bring back; none when there is nothing to undo.
    enum class UndoKind { Delete, Clear };
    struct UndoStep {
        UndoKind kind;
        int rows;  // how many rows it brings back
    };
    std::optional<UndoStep> nextUndo() const;
    // Brings back the rows of the latest delete or clear, with their numbers, beside any made
    // since; the diagram choice comes back as it was before that step unless it was changed
    // since. Returns whether there was anything to undo.
    bool undo();
    // Nothing can be undone any more (the window closed).
    void forgetUndo();

    void setFields(const ProtocolFields &fields);

    // The sweep that drew the chart of `graph` (1, 2 or 3), or none to forget it; another graph
    // number is passed over. Not undoable: the charts are drawn anew, not taken back.
    void setSweep(int graph, const std::optional<SweepInputs> &sweep);
    // That sweep; none where the journal keeps none (or for another graph number).
    std::optional<SweepInputs> sweep(int graph) const;
    // Whether the journal keeps the sweep of any graph.
    bool hasSweeps() const;

    // The instruments the values are read on (the table "Прилади").
    void setInstruments(const Instruments &instruments);
    // The exercise done on the virtual bench, with this variant (a part of the fields).
    void setVirtualBench(const VirtualBenchUse &use);
    // The value of `quantity` measured at row № `number`, as typed: a number typed with either
    // decimal separator is kept with the journal's (TypedNumberWithSeparator); any other text
    // is kept as it is, so nothing typed is lost. Refused (false) for a number the journal has
    // not; true and nothing changes for the text it already holds.
    bool setMeasured(int number, MeasuredQuantity quantity, const std::string &text);

    // The student's own values, as typed, kept like the measured values (a number typed with
    // either separator with the journal's, any other text as it is). A coil test's value or its
    // uncertainty (`delta`) at `index` (CoilAnswers) of coil test № `number`, a row's quantity at
    // `index` (RowAnswers). Refused (false) for a number the journal has not or an index beyond
    // them; true and nothing changes for the text it already holds. Not undoable, like the measured
    // values.
    bool setCoilAnswer(int number, int index, bool delta, const std::string &text);
    bool setRowAnswer(int number, int index, const std::string &text);
    // The student's values of coil test № `number`; all blank where none were typed.
    const CoilAnswers &coilAnswers(int number) const;
    // The tolerance, brought within 0,1 … 10 %.
    void setSelfCheckTolerance(double percent);
    double selfCheckTolerance() const { return content_.selfCheckTolerance; }

    // Ticks (`shown`) or unticks the diagram of row № `number`: the choice becomes the
    // student's, starting from the rows shown now. Refused (false, nothing changes) for a number
    // the journal has not and for a fourth diagram.
    bool tickDiagram(int number, bool shown);
    // The choice as a whole; refused (false) with more than three rows, a number twice or a
    // number the journal has not.
    bool setDiagramChoice(DiagramChoice choice);

    // The typed texts and the captions' texts written with the current decimal separator (after
    // the regional settings changed); each addition does this first, so the journal's texts
    // always share one separator.
    void useCurrentSeparator();

    // Takes everything `other` holds (an opened file, a restored recovery file); nothing of this
    // journal can be undone then.
    void replaceWith(const JournalModel &other);

private:
    struct Step {
        UndoKind kind;
        std::vector<JournalEntry> removed;
        DiagramChoice choiceBefore, choiceAfter;
    };

    void changed(unsigned parts);
    // Every text written with `to` in place of `from`, those of the rows an undo would bring
    // back too.
    void convertTexts(char32_t from, char32_t to);
    // The texts to the current separator; returns the parts that changed, telling no one.
    unsigned followSeparator();

    // A listener that no copy or move takes along.
    struct OwnListener {
        Listener call;
        OwnListener() = default;
        OwnListener(const OwnListener &) {}
        OwnListener &operator=(const OwnListener &) { return *this; }
    };

    JournalContent content_;
    int current_ = 0;  // the coil test a repeat came back to; 0: the latest
    std::vector<Step> undoSteps_;
    std::uint64_t revision_ = 0;
    OwnListener listener_;
};
