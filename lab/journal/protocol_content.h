#pragma once
// What the protocol of the exercise says, made from the journal's records: every text already
// written, so the document, the preview and the printer only lay it out and draw it. No Qt.

#include <optional>
#include <string>
#include <vector>

#include "core/csv_table.h"
#include "lab/journal/journal_table.h"
#include "lab/journal/records.h"

// What the student typed and the journal holds when the protocol is made.
struct ProtocolInput {
    std::string name, group, conclusions;  // as typed, UTF-8
    std::string date;                      // "16.12.2026"
    std::optional<CoilTestRecord> coil;    // the latest coil test, none before the first
    int coilNumber = 0;                    // its number in the journal (1, 2, …)
    std::vector<JournalRow> rows;
    std::vector<int> numbers;      // each row's number in the journal; none: 1, 2, … in order
    std::vector<int> diagramRows;  // 0-based positions of the rows whose diagrams are shown
};

struct ProtocolContent {
    std::string course;       // the course, as the main window's title names it
    std::string work;         // "Лабораторна робота №1.7"
    std::string title;        // the exercise, as the information page names it
    std::string studentLine;  // "Студент: … Група: …", a dash for what was not typed
    std::string date;         // "Дата: 16.12.2026"
    std::vector<std::string> aims;

    std::string coilHeading;               // "Випробування котушки № 2"
    std::string coilReadings;              // the five readings in a sentence; the reason where none
    std::vector<std::string> coilResults;  // the nine captions' texts; none without a test

    std::vector<std::string> tableHeadings;
    std::vector<std::vector<std::string>> tableRows;  // the journal's cells
    std::string tableNote;  // instead of an empty table: why there is none

    std::vector<int> diagramRows;
    std::string diagramNote;  // instead of the diagrams where there are none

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
