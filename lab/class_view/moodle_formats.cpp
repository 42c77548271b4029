#include "lab/class_view/moodle_formats.h"

#include <algorithm>
#include <unordered_map>

namespace {

bool AllDigits(std::string_view text)
{
    return !text.empty() &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// A field of a comma-separated file, quoted where it must be (or where `quote` asks).
std::string CsvField(const std::string &text, bool quote = false)
{
    if (!quote && text.find_first_of(",\"\r\n") == std::string::npos)
        return text;
    std::string field = "\"";
    for (const char c : text) {
        if (c == '"')
            field += '"';
        field += c;
    }
    return field + '"';
}

}  // namespace

std::optional<MoodleParticipant> ParticipantOfFolderName(std::string_view name)
{
    constexpr std::string_view kMark = "_assignsubmission_";
    const std::size_t mark = name.rfind(kMark);
    if (mark == std::string_view::npos || mark == 0)
        return std::nullopt;
    const std::string_view plugin = name.substr(mark + kMark.size());
    if (plugin.empty())
        return std::nullopt;
    const std::string_view before = name.substr(0, mark);
    const std::size_t underscore = before.rfind('_');
    if (underscore == std::string_view::npos || underscore == 0)
        return std::nullopt;
    const std::string_view id = before.substr(underscore + 1);
    if (!AllDigits(id))
        return std::nullopt;
    return MoodleParticipant{std::string(before.substr(0, underscore)), std::string(id)};
}

const char *MoodleIdentifierHeading(MoodleIdentifier identifier)
{
    return identifier == MoodleIdentifier::Email ? "Email address" : "ID number";
}

std::string MoodleFeedbackHeading(const std::string &assignment)
{
    return assignment + " (feedback)";
}

std::string MoodleGradebookCsv(const std::string &assignment, MoodleIdentifier identifier,
                               const std::vector<MoodleGradeLine> &lines)
{
    std::string csv = CsvField(MoodleIdentifierHeading(identifier)) + ',' + CsvField(assignment) +
                      ',' + CsvField(MoodleFeedbackHeading(assignment)) + "\r\n";
    for (const MoodleGradeLine &line : lines)
        csv += CsvField(line.identifier) + ',' + CsvField(line.grade) + ',' +
               CsvField(line.feedback) + "\r\n";
    return csv;
}

namespace {

// A field of the worksheet: where its bytes stand and its text unquoted.
struct Field {
    std::size_t begin = 0, end = 0;  // the bytes, quotes included
    bool quoted = false;
    std::string text;
};
using Record = std::vector<Field>;

// The records of a comma-separated file, each field with its place; false for a quote that is
// never closed or a quoted field followed by something other than a comma or the line's end.
bool ParseCsv(std::string_view bytes, std::size_t start, std::vector<Record> &records)
{
    std::size_t at = start;
    const std::size_t size = bytes.size();
    while (at < size) {
        Record record;
        for (;;) {
            Field field;
            field.begin = at;
            if (at < size && bytes[at] == '"') {
                field.quoted = true;
                ++at;
                for (;;) {
                    if (at >= size)
                        return false;
                    if (bytes[at] == '"') {
                        if (at + 1 < size && bytes[at + 1] == '"') {
                            field.text += '"';
                            at += 2;
                            continue;
                        }
                        ++at;
                        break;
                    }
                    field.text += bytes[at++];
                }
                if (at < size && bytes[at] != ',' && bytes[at] != '\n' &&
                    !(bytes[at] == '\r' && at + 1 < size && bytes[at + 1] == '\n') &&
                    bytes[at] != '\r')
                    return false;
            } else {
                while (at < size && bytes[at] != ',' && bytes[at] != '\n' && bytes[at] != '\r')
                    field.text += bytes[at++];
            }
            field.end = at;
            record.push_back(std::move(field));
            if (at < size && bytes[at] == ',') {
                ++at;
                continue;
            }
            break;
        }
        // The line's end: LF, CRLF or a lone CR.
        if (at < size && bytes[at] == '\r')
            ++at;
        if (at < size && bytes[at] == '\n')
            ++at;
        records.push_back(std::move(record));
    }
    return true;
}

std::string Trimmed(std::string text)
{
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string::npos)
        return {};
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

int ColumnOf(const Record &headings, std::initializer_list<const char *> names)
{
    for (std::size_t c = 0; c < headings.size(); ++c)
        for (const char *name : names)
            if (Trimmed(headings[c].text) == name)
                return int(c);
    return -1;
}

// The participant of an identifier: its last run of digits ("Participant 123456",
// "Учасник 123456").
std::string ParticipantOfIdentifier(const std::string &identifier)
{
    const std::size_t last = identifier.find_last_of("0123456789");
    if (last == std::string::npos)
        return {};
    std::size_t first = last;
    while (first > 0 && identifier[first - 1] >= '0' && identifier[first - 1] <= '9')
        --first;
    return identifier.substr(first, last - first + 1);
}

}  // namespace

WorksheetFilling FillGradingWorksheet(std::string_view worksheet,
                                      const std::vector<WorksheetGrade> &grades)
{
    WorksheetFilling filling;
    if (worksheet.size() > kMostWorksheetBytes) {
        filling.failure = "він завеликий для відомості оцінювання.";
        return filling;
    }
    const std::size_t start = worksheet.substr(0, 3) == "\xEF\xBB\xBF" ? 3 : 0;
    std::vector<Record> records;
    if (!ParseCsv(worksheet, start, records) || records.empty()) {
        filling.failure = "це не відомість оцінювання Moodle: її текст не є таблицею CSV.";
        return filling;
    }
    const Record &headings = records.front();
    const int identifier = ColumnOf(headings, {"Identifier", "Ідентифікатор"});
    const int grade = ColumnOf(headings, {"Grade", "Оцінка"});
    const int feedback = ColumnOf(headings, {"Feedback comments", "Відгук у вигляді коментарів",
                                             "Коментарі відгуку", "Відгуки у вигляді коментарів"});
    if (identifier < 0 || grade < 0) {
        filling.failure = "це не відомість оцінювання Moodle: у ній немає стовпців "
                          "«Identifier» і «Grade» (або «Ідентифікатор» і «Оцінка»).";
        return filling;
    }

    std::unordered_map<std::string, const WorksheetGrade *> byParticipant;
    for (const WorksheetGrade &g : grades)
        byParticipant.emplace(g.participantId, &g);

    // The replacements, in the order of the bytes.
    struct Replacement {
        std::size_t begin, end;
        std::string text;
    };
    std::vector<Replacement> replacements;
    std::unordered_map<std::string, bool> matched;
    for (std::size_t r = 1; r < records.size(); ++r) {
        const Record &record = records[r];
        if (int(record.size()) <= std::max({identifier, grade, feedback}))
            continue;
        const std::string id = ParticipantOfIdentifier(record[std::size_t(identifier)].text);
        const auto at = byParticipant.find(id);
        if (id.empty() || at == byParticipant.end())
            continue;
        matched[id] = true;
        const Field &g = record[std::size_t(grade)];
        replacements.push_back({g.begin, g.end, CsvField(at->second->grade, g.quoted)});
        if (feedback >= 0) {
            const Field &f = record[std::size_t(feedback)];
            replacements.push_back({f.begin, f.end, CsvField(at->second->comment, f.quoted)});
        }
        ++filling.filled;
    }
    std::sort(replacements.begin(), replacements.end(),
              [](const Replacement &a, const Replacement &b) { return a.begin < b.begin; });
    std::string bytes;
    bytes.reserve(worksheet.size() + 1024);
    std::size_t at = 0;
    for (const Replacement &replacement : replacements) {
        bytes.append(worksheet.substr(at, replacement.begin - at));
        bytes += replacement.text;
        at = replacement.end;
    }
    bytes.append(worksheet.substr(at));
    filling.bytes = std::move(bytes);
    for (const WorksheetGrade &g : grades)
        if (!matched.count(g.participantId))
            filling.unmatched.push_back(g.participantId);
    return filling;
}
