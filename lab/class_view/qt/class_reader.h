#pragma once
// Reading a folder of hand-ins: every journal file (*.rezonans) in it and its subfolders, as
// Moodle's "Download all submissions" lays them out, each read by the journal file's reader and
// summed up for the class table; a file that cannot be read gets the reader's reason in its row
// and the rest of the folder goes on. Students' files are only ever read. Qt Core only, so that
// `rezonans --check` and the fuzzer need no widgets.
//
//   ClassFolderCheck check = CheckClassFolder(folder, {});
//   if (!check.failure.isEmpty()) …;        // the folder itself could not be read
//   for (const ClassRow &row : check.rows) …

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <atomic>
#include <functional>
#include <vector>

#include "lab/class_view/class_table.h"

// The class file of our own in the folder, and the suffix of journal files.
inline constexpr char kClassFileName[] = "rezonans-class.json";
inline constexpr char kJournalSuffix[] = "rezonans";

// Where the walk through the folder stops: subfolders deeper than this below it, and more files
// and folders than this in all (a group's download holds a few hundred).
inline constexpr int kDeepestFolder = 8;
inline constexpr int kMostFolderEntries = 100000;

struct JournalListing {
    QStringList files;  // absolute paths, in the order of their paths
    // The download's folders of participants without a journal file, absolute.
    QStringList participantsWithoutJournal;
    QStringList notes;  // what the walk left out, in Ukrainian
    QString failure;    // the folder itself cannot be read
};
JournalListing ListJournalFiles(const QString &folder);

// The entry of one journal file of `folder`; `fileName` names it in the reason as it stands in
// the table (its path inside the folder).
ClassEntry ClassEntryOfBytes(const QByteArray &bytes, const QString &fileName);
ClassEntry ReadClassEntry(const QString &folder, const QString &path);

struct ClassFolderOptions {
    int threads = 0;  // 0: as many as the processor has
    // Called from the reading threads, in any order, after each file.
    std::function<void(int index, const ClassEntry &entry)> entryRead;
    std::function<void(int done, int total)> progress;
    const std::atomic<bool> *cancel = nullptr;
    // The course's variant key, for the fit to each student's variant of the virtual bench;
    // empty: not checked.
    std::string key;
};

struct ClassFolderCheck {
    std::vector<ClassRow> rows;  // in the order of the files' paths
    QStringList notes;
    QString failure;  // "Папку «…» не прочитано: …"; then no rows
    bool cancelled = false;
};

// The files of a listing read and checked; the entries are made in parallel.
ClassFolderCheck CheckClassFolder(const QString &folder, const ClassFolderOptions &options);
std::vector<ClassEntry> ReadClassEntries(const QString &folder, const QStringList &files,
                                         const ClassFolderOptions &options, bool *cancelled);
// The entry of a participant's folder that holds no journal.
ClassEntry MissingJournalEntry(const QString &folder, const QString &participantFolder);
