#pragma once
// The class table: a row for each journal file found in a folder of hand-ins, what the journal
// holds, and the checks a teacher sorts and filters by (numbers changed by hand, copies, measured
// values beyond their uncertainty, Kirchhoff's law not holding, protocol fields left empty, a
// file that could not be read). The texts are the window's, the CSV's and `rezonans --check`'s
// alike. No Qt.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "lab/class_view/copy_measure.h"
#include "lab/class_view/moodle_formats.h"
#include "lab/class_view/variant_fit.h"
#include "lab/journal/journal_model.h"
#include "lab/self_check/self_check.h"

// What the class table keeps of a journal that was read.
struct JournalSummary {
    ProtocolFields fields;
    int coilTests = 0, rows = 0;
    int measuredRows = 0;  // rows with anything measured
    // The coil tests and rows (by number) whose stored numbers differ from the recomputation.
    std::vector<int> doctoredCoilTests, doctoredRows;
    std::vector<int> beyondRows;     // a measured current differs by more than its uncertainty
    std::vector<int> kirchhoffRows;  // the first law does not hold within the uncertainties
    SelfCheckTally selfCheck;        // the student's own values judged, over the whole journal
    VariantFitInput variant;         // the record-book number, the bench's fingerprint, readings
    CopyCells cells;
};

// The summary of a journal as its file's reader gave it, with the numbers its reader found
// differing.
JournalSummary SummarizeJournal(const JournalModel &journal, std::vector<int> differingCoilTests,
                                std::vector<int> differingRows);

// A journal file of the folder.
struct ClassEntry {
    std::string file;                              // its path inside the folder, with "/"
    std::optional<MoodleParticipant> participant;  // from the folder of the download it is in
    std::string savedAt;                           // "2027-01-03 20:15", its time of change
    std::int64_t savedAtSeconds = 0;               // the same, for sorting
    std::uint64_t fileHash = 0;                    // Fnv1a64 of its bytes
    std::optional<JournalSummary> journal;         // none when it could not be read
    std::string failure;                           // then the reader's reason, in Ukrainian
};

// Another journal a row is a copy of.
struct CopyOf {
    int row = 0;  // its position in the table
    CopyKind kind = CopyKind::SameFile;
    int percent = 0;  // of the measured cells, for SameMeasured
};

struct ClassRow {
    ClassEntry entry;
    std::vector<CopyOf> copies;  // by position
    // How the readings fit the student's variant of the virtual bench; none where not checked
    // (no course key given, no record-book number, nothing to check).
    std::optional<VariantFit> variant;
};

// The rows of these entries, each pointing at the rows it is a copy of, and with the course's
// variant key their fit to each student's variant.
std::vector<ClassRow> ClassRowsOf(std::vector<ClassEntry> entries, const std::string &key = {});

// The checks, each a column of the table.
enum class ClassFlag {
    Unreadable,
    Doctored,
    Copy,
    Variant,
    Beyond,
    Kirchhoff,
    SelfCheck,
    EmptyFields
};
inline constexpr int kClassFlagCount = 8;
// How many things the check found in the row (the rows or fields it names, the self-check's
// values that are wrong; 1 for an unreadable file and for each copy), 0 for none.
int FlagCount(const ClassRow &row, ClassFlag flag);
bool Flagged(const ClassRow &row);

// Who handed the journal in, for the teacher: the protocol's student, else the participant's
// full name, else the file.
std::string StudentOf(const ClassRow &row);

// The columns of the class table, in order, and a row's texts under them.
// The checks come right after who handed the journal in, so the teacher sees them first.
enum class ClassColumn {
    Student,
    Group,
    RecordBook,
    Doctored,
    Copies,
    Variant,
    Beyond,
    Kirchhoff,
    SelfCheck,
    EmptyFields,
    Unreadable,
    CoilTests,
    Rows,
    MeasuredRows,
    SavedAt,
    Participant,
    File,
};
inline constexpr int kClassColumnCount = 17;
const char *ClassColumnHeading(ClassColumn column);
// The flag a column shows; none for the columns of what the journal holds.
std::optional<ClassFlag> FlagOfColumn(ClassColumn column);
// The cell's text: "досліди № 3, 7", "Коваленко Марія (учасник 700102): 90 % тих самих вимірів",
// "правильно 8 з 10", "група, висновки"; the counts as numbers; empty where there is nothing to
// say. `rows` gives the copies their names.
std::string ClassCell(const std::vector<ClassRow> &rows, int row, ClassColumn column);

// A flag of a row as a line of the report: "Змінені числа: досліди № 3, 7".
std::string FlagLine(const std::vector<ClassRow> &rows, int row, ClassFlag flag);

// The report of `rezonans --check`: a heading line naming the folder and the counts, then each
// row's line and its flags' lines under it.
std::string ClassReportText(const std::string &folder, const std::vector<ClassRow> &rows);
