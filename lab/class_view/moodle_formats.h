#pragma once
// Moodle's formats as Moodle writes and reads them: the folder of a student in "Download all
// submissions", the gradebook's CSV import and the assignment's offline grading worksheet. No Qt.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// "<full name>_<participant id>_assignsubmission_<plugin>_": the student's folder in the
// download. The full name may hold underscores of its own.
struct MoodleParticipant {
    std::string fullName;
    std::string id;  // digits
    bool operator==(const MoodleParticipant &) const = default;
};
std::optional<MoodleParticipant> ParticipantOfFolderName(std::string_view name);

// The gradebook's import, comma-separated UTF-8 without a byte-order mark: one identifier column
// ("Email address" or "ID number", as the import maps them), the grade column named after the
// assignment and its feedback column, CRLF after every line.
enum class MoodleIdentifier { Email, IdNumber };
const char *MoodleIdentifierHeading(MoodleIdentifier identifier);
struct MoodleGradeLine {
    std::string identifier, grade, feedback;
};
std::string MoodleGradebookCsv(const std::string &assignment, MoodleIdentifier identifier,
                               const std::vector<MoodleGradeLine> &lines);
// The feedback column's heading for `assignment`.
std::string MoodleFeedbackHeading(const std::string &assignment);

// The grading worksheet filled in: each record whose "Identifier" ("Participant 123456", in
// whatever language Moodle wrote it) names a participant with a grade gets that grade in its
// "Grade" column and the comment in its "Feedback comments" column; every other byte of the
// file stays as it was. Headings in English or Ukrainian.
struct WorksheetGrade {
    std::string participantId, grade, comment;
};
struct WorksheetFilling {
    std::string bytes;                   // the new file; empty when the worksheet is refused
    std::string failure;                 // why, in Ukrainian
    int filled = 0;                      // records given a grade
    std::vector<std::string> unmatched;  // participants with a grade the worksheet lacks
};
// A worksheet larger than this is no worksheet of a group (a thousand students take ~200 KB).
inline constexpr std::size_t kMostWorksheetBytes = 16u << 20;
WorksheetFilling FillGradingWorksheet(std::string_view worksheet,
                                      const std::vector<WorksheetGrade> &grades);
