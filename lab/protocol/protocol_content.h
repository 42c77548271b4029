#pragma once
// What the protocol of the exercise says, made from the journal's records: every text already
// written, so the document, the preview and the printer only lay it out and draw it. No Qt.

#include <optional>
#include <string>
#include <vector>

#include "core/csv_table.h"
#include "lab/measurement/instruments.h"
#include "lab/journal/journal_table.h"
#include "lab/protocol/protocol_formulas.h"
#include "lab/records.h"

// What the student typed and the journal holds when the protocol is made.
struct ProtocolInput {
    std::string name, group, conclusions;   // as typed, UTF-8
    std::string teacher;                    // who checks the work, as typed; may be empty
    std::string date;                       // "16.12.2026"
    std::vector<CoilTestRecord> coilTests;  // coil test № n is coilTests[n - 1]
    std::vector<JournalRow> rows;
    std::vector<int> numbers;      // each row's number in the journal; none: 1, 2, … in order
    std::vector<int> diagramRows;  // 0-based positions of the rows whose diagrams are shown
    Instruments instruments;       // the meters read
    std::vector<MeasuredValues> measured;  // what was measured at each row (none: nothing)
};

// One coil test as the protocol writes it.
struct ProtocolCoilTest {
    int number = 0;
    std::string heading;               // "Випробування котушки № 2"
    std::string readings;              // the five readings in a sentence
    std::vector<std::string> results;  // the nine captions' texts
    std::string resonance;  // "C₀ = bк / ω = 50,93 мкФ"; empty where there is none
    std::string rowsNote;   // which rows of the table were made with it
    // The nine parameters and C₀ with their uncertainties, where the protocol has the instruments.
    std::vector<std::string> uncertainties;
};

// A line to fill in by hand where the student typed nothing.
inline constexpr const char *kBlankLine = "______________________";

struct ProtocolContent {
    std::vector<std::string> institution;  // the institution, its faculty and its department
    std::string course;  // "Дисципліна: …", as the main window's title names it
    std::string work;    // "Лабораторна робота №1.7"
    std::string title;   // the exercise, as the information page names it
    std::string performedBy;  // "Виконав(ла): студент(ка) групи ЕА-21 Петренко Іван"
    std::string checkedBy;   // "Перевірив(ла): … ______________ (підпис)"
    std::string date;        // "Дата: 16.12.2026"
    std::string gradeLabel;  // "Оцінка"
    std::vector<std::string> aims;

    std::vector<FormulaGroup> formulas;  // how every number is worked out

    std::vector<ProtocolCoilTest> coilTests;  // those the rows refer to and the latest
    std::string coilNote;                     // instead of the coil tests where there is none
    std::string resonanceNote;  // Cрез of the coil test against C₀ of the circuit

    std::vector<std::string> tableHeadings;
    std::vector<std::vector<std::string>> tableRows;  // the journal's cells
    std::string tableNote;  // instead of an empty table: why there is none

    std::vector<int> diagramRows;
    std::string diagramNote;  // instead of the diagrams where there are none

    // The instruments, where anything was measured or a meter's range is set (none of it
    // otherwise): the table "Прилади" and the sentences under it (Δf, the capacitors' tolerance,
    // how the uncertainties are summed), the measured currents against the calculated ones with the
    // rows' checks (the measured cos φ and φ, Kirchhoff's first law), and the formulas of the
    // uncertainties.
    bool usesInstruments = false;
    std::vector<std::string> instrumentsHeadings;
    std::vector<std::vector<std::string>> instrumentsRows;
    std::vector<std::string> instrumentsNotes;
    std::vector<std::string> comparisonHeadings;
    std::vector<std::vector<std::string>> comparisonRows;
    std::string comparisonNote;  // instead of the comparison where nothing was measured
    std::vector<std::string> checkLines;
    std::vector<FormulaGroup> uncertaintyFormulas;

    std::vector<std::string> questions;
    std::string conclusions;  // as typed, or a sentence saying none were written
};

ProtocolContent MakeProtocolContent(const ProtocolInput &input);

// The rows whose diagrams the protocol shows unless the student ticks others: of the rows with
// a readable C, the one nearest C₀ and the nearest below and above it by C (rows of an equal C
// count once, the latest of them); without a C₀, the latest three. Ascending positions.
std::vector<int> DefaultDiagramRows(const std::vector<JournalRow> &rows,
                                    std::optional<double> resonanceMicrofarads);

// The name a saved protocol is suggested under, without an extension: "Лабораторна робота 1.7
// Петренко Іван 2026-12-16" (the date as year-month-day, so the files sort by it).
std::string ProtocolFileName(const std::string &name, const std::string &isoDate);

// The measurement table with numbers of full precision: U and C as read from their texts (a
// text that no longer reads with the current separator stays a text), the quantities as the
// experiment computed them.
// Each number is written as the program's full number text (15 significant digits), as the
// coil parameter store holds them, not with the binary tail of the shortest round trip. The
// rows' numbers are `numbers` (none: 1, 2, … in order).
CsvTable MeasurementCsvTable(const std::vector<JournalRow> &rows,
                             const std::vector<int> &numbers = {});

// One CSV file of several tables, each under a line with its title and separated by an empty
// line; one byte-order mark at the start.
struct CsvSection {
    std::string title;
    CsvTable table;
};
std::string CsvSectionsText(const std::vector<CsvSection> &sections);

// The instruments for the CSV file: the table "Прилади" and the comparison of measured and
// calculated currents, as the protocol has them.
CsvTable InstrumentsCsvTable(const ProtocolContent &content);
CsvTable ComparisonCsvTable(const ProtocolContent &content);

// The coil tests as a table for the CSV file, one line each: its number, the five readings
// as read from their texts and the nine parameters and C₀ in full precision.
CsvTable CoilTestsCsvTable(const std::vector<ProtocolCoilTest> &shown,
                           const std::vector<CoilTestRecord> &coilTests);
