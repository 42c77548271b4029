#pragma once
// What the protocol of the exercise says, made from the journal and its checks: an ordered list
// of blocks, each saying what it is, every text already written, so the document, the preview
// and the printer only lay them out and draw them. No Qt.

#include <optional>
#include <string>
#include <vector>

#include "core/csv_table.h"
#include "lab/journal/journal_checks.h"
#include "lab/journal/journal_model.h"
#include "lab/journal/journal_table.h"
#include "lab/measurement/instruments.h"
#include "lab/protocol/protocol_formulas.h"
#include "lab/records.h"
#include "lab/self_check/self_check_protocol.h"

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

// A table of the protocol: its headings and rows of texts; the first `textColumns` columns hold
// texts, the others numbers. Where it has no rows, `emptyNote` says why in its place.
struct ProtocolTable {
    std::vector<std::string> headings;
    std::vector<std::vector<std::string>> rows;
    int textColumns = 0;
    std::string emptyNote;
};

// One block of the protocol, in the order the pages show them.
struct ProtocolBlock {
    enum class Kind {
        Title,      // the head of the first page: ProtocolContent's institution … gradeLabel
        Heading,    // `text`, kept on the page with the start of the block after it
        Paragraph,  // `text`; a line break starts a new paragraph, an empty line leaves a line
        ListItem,   // `text`, set in from the left: an aim, a question
        Note,       // `text` in smaller type: a remark on what stands above it
        Circuits,   // the two circuits of the exercise
        Formulas,   // `formulas`
        CoilTest,   // ProtocolContent::coilTests[index]
        Table,      // `table`
        Diagram,    // the diagram of ProtocolContent::diagramRows[index]
        Charts,     // the charts that have points (the document has them); `text` where none has,
                    // `note` under charts worked out from the journal
        SelfCheck,  // ProtocolContent::selfChecks[index]: the student's own values judged
    };
    Kind kind = Kind::Paragraph;
    std::string text;
    std::string note;
    ProtocolTable table;
    std::vector<FormulaGroup> formulas;
    int index = 0;
    bool setApart = false;  // a little room between it and the block after it
};

// A line to fill in by hand where the student typed nothing.
inline constexpr const char *kBlankLine = "______________________";

struct ProtocolContent {
    std::vector<std::string> institution;  // the institution, its faculty and its department
    std::string course;  // "Дисципліна: …", as the main window's title names it
    std::string work;    // "Лабораторна робота №1.7"
    std::string title;   // the exercise, as the information page names it
    std::string performedBy;  // "Виконав(ла): студент(ка) групи ЕА-21 Петренко Іван"
    std::string checkedBy;  // "Перевірив(ла): … ______________ (підпис)"
    std::string date;       // "Дата: 16.12.2026"
    // Under them, for work done on the virtual bench: "Віртуальний стенд, варіант 61C241C2,
    // залікова книжка № 123456"; empty otherwise.
    std::string virtualBench;
    std::string gradeLabel;  // "Оцінка"

    std::vector<ProtocolBlock> blocks;  // everything under the title, in order

    std::vector<ProtocolCoilTest> coilTests;  // those the rows refer to and the latest
    std::vector<int> diagramRows;  // positions of the rows whose diagrams are shown, ascending
    // The student's own calculation judged, a part for each coil test and row they typed values
    // for; none (and no section) where they typed nothing.
    std::vector<SelfCheckProtocolPart> selfChecks;

    // The instruments, where anything was measured or a meter's range is set (none of it
    // otherwise): the table "Прилади" and the measured currents against the calculated ones.
    bool usesInstruments = false;
    ProtocolTable instruments;
    ProtocolTable comparison;
    // Each row's checks beyond the currents: the measured cos φ and φ, Kirchhoff's first law.
    ProtocolTable rowChecks;
};

// The protocol of `journal` on `date` ("16.12.2026"), the rows' checks and the coil tests'
// uncertainties read from `checks` (worked out for the journal as it is), every number written
// with `separator`.
ProtocolContent MakeProtocolContent(const JournalModel &journal, const JournalChecks &checks,
                                    const std::string &date, char32_t separator);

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
// The same with the values measured on the bench (I, Iк, Iс, P) after U and C, where the protocol
// has the instruments (`withMeasured`): a number as the number it reads as, any other text as
// typed, nothing where nothing was measured.
CsvTable MeasurementCsvTable(const std::vector<JournalEntry> &entries, bool withMeasured);

// One CSV file of several tables, each under a line with its title and separated by an empty
// line; one byte-order mark at the start.
struct CsvSection {
    std::string title;
    CsvTable table;
};
std::string CsvSectionsText(const std::vector<CsvSection> &sections);

// The head of the CSV file: whose work it is and when, as the protocol's title page says it
// ("Лабораторна робота №1.7" over the student, the group, the teacher and the date, trimmed).
CsvSection CsvHeadSection(const ProtocolFields &fields, const std::string &date);

// The instruments for the CSV file: the table "Прилади" and the comparison of measured and
// calculated currents, as the protocol has them.
CsvTable InstrumentsCsvTable(const ProtocolContent &content);
CsvTable ComparisonCsvTable(const ProtocolContent &content);
CsvTable RowChecksCsvTable(const ProtocolContent &content);

// The coil tests as a table for the CSV file, one line each: its number, the five readings
// as read from their texts and the nine parameters and C₀ in full precision.
CsvTable CoilTestsCsvTable(const std::vector<ProtocolCoilTest> &shown,
                           const std::vector<CoilTestRecord> &coilTests);
