#include "lab/class_view/qt/class_reader.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <algorithm>
#include <mutex>
#include <thread>

#include "lab/journal/qt/journal_file.h"
#include "toolkit/utf8_text.h"

namespace {

QString Relative(const QString &folder, const QString &path)
{
    return QDir(folder).relativeFilePath(path);
}

// The participant of the nearest folder of the download the file stands in.
std::optional<MoodleParticipant> ParticipantOf(const QString &relativePath)
{
    QStringList parts = relativePath.split(u'/');
    parts.removeLast();
    for (auto part = parts.crbegin(); part != parts.crend(); ++part)
        if (auto participant = ParticipantOfFolderName(Utf8FromQString(*part)))
            return participant;
    return std::nullopt;
}

}  // namespace

JournalListing ListJournalFiles(const QString &folder)
{
    JournalListing listing;
    const QFileInfo root(folder);
    const QString name = QDir::toNativeSeparators(root.absoluteFilePath());
    if (!root.exists())
        listing.failure = QStringLiteral("Папку «%1» не прочитано: такої папки немає.").arg(name);
    else if (!root.isDir())
        listing.failure = QStringLiteral("Папку «%1» не прочитано: це файл, а не папка.").arg(name);
    else if (!root.isReadable() || !QDir(folder).isReadable())
        listing.failure =
            QStringLiteral("Папку «%1» не прочитано: немає дозволу її читати.").arg(name);
    if (!listing.failure.isEmpty())
        return listing;

    const QString suffix = QString::fromLatin1(kJournalSuffix);
    int entries = 0;
    bool tooDeep = false, tooMany = false;
    // Depth first, each folder's entries by name; links are not followed, so the walk stays
    // inside the folder and ends.
    struct Walk {
        QString path;
        int depth;
    };
    std::vector<Walk> stack{{root.absoluteFilePath(), 0}};
    while (!stack.empty() && !tooMany) {
        const Walk walk = stack.back();
        stack.pop_back();
        const QFileInfoList infos = QDir(walk.path).entryInfoList(
            QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System, QDir::Name);
        std::vector<Walk> below;
        for (const QFileInfo &info : infos) {
            if (++entries > kMostFolderEntries) {
                tooMany = true;
                break;
            }
            if (info.isSymLink())
                continue;
            if (info.isDir()) {
                if (walk.depth + 1 > kDeepestFolder)
                    tooDeep = true;
                else
                    below.push_back({info.absoluteFilePath(), walk.depth + 1});
            } else if (info.isFile() && info.suffix().compare(suffix, Qt::CaseInsensitive) == 0) {
                listing.files.append(info.absoluteFilePath());
            }
        }
        for (auto at = below.rbegin(); at != below.rend(); ++at)
            stack.push_back(*at);
    }
    std::sort(listing.files.begin(), listing.files.end());

    // A participant's folder of the download (they stand at its top) with no journal in it.
    QSet<QString> holdingJournals;
    for (const QString &file : listing.files)
        holdingJournals.insert(Relative(folder, file).section(u'/', 0, 0));
    const QFileInfoList top =
        QDir(root.absoluteFilePath())
            .entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name);
    for (const QFileInfo &info : top)
        if (!info.isSymLink() && ParticipantOfFolderName(Utf8FromQString(info.fileName())) &&
            !holdingJournals.contains(info.fileName()))
            listing.participantsWithoutJournal.append(info.absoluteFilePath());

    if (tooDeep)
        listing.notes.append(QStringLiteral("Папки, вкладені глибше ніж на %1 рівнів, не "
                                            "переглянуто.")
                                 .arg(kDeepestFolder));
    if (tooMany)
        listing.notes.append(QStringLiteral("У папці понад %1 файлів і папок: переглянуто лише "
                                            "перші %1.")
                                 .arg(kMostFolderEntries));
    return listing;
}

ClassEntry ClassEntryOfBytes(const QByteArray &bytes, const QString &fileName)
{
    ClassEntry entry;
    entry.file = Utf8FromQString(fileName);
    entry.participant = ParticipantOf(fileName);
    entry.fileHash = Fnv1a64(std::string_view(bytes.constData(), std::size_t(bytes.size())));
    JournalFileReading reading = ReadJournalFile(bytes, fileName);
    if (reading.opened)
        entry.journal =
            SummarizeJournal(reading.opened->journal, std::move(reading.opened->differingCoilTests),
                             std::move(reading.opened->differingRows));
    else
        entry.failure = Utf8FromQString(reading.failure);
    return entry;
}

ClassEntry ReadClassEntry(const QString &folder, const QString &path)
{
    const QString name = Relative(folder, path);
    const QFileInfo info(path);
    QFile file(path);
    QByteArray bytes;
    bool read = info.size() <= kMostJournalBytes && file.open(QIODevice::ReadOnly);
    if (read) {
        bytes = file.read(kMostJournalBytes + 1);
        read = file.error() == QFileDevice::NoError;
    }
    ClassEntry entry;
    if (read) {
        entry = ClassEntryOfBytes(bytes, name);
    } else {
        // The reader says why, naming the whole path; the table names the file inside the folder.
        entry.file = Utf8FromQString(name);
        entry.participant = ParticipantOf(name);
        const QString whole = QDir::toNativeSeparators(info.absoluteFilePath());
        QString failure = ReadJournalFileAt(path).failure;
        failure.replace(QStringLiteral("«%1»").arg(whole), QStringLiteral("«%1»").arg(name));
        if (failure.isEmpty())
            failure = QStringLiteral("Файл «%1» не відкрито: %2").arg(name, file.errorString());
        entry.failure = Utf8FromQString(failure);
    }
    const QDateTime changed = info.lastModified();
    entry.savedAt = Utf8FromQString(changed.toString(QStringLiteral("yyyy-MM-dd HH:mm")));
    entry.savedAtSeconds = changed.toSecsSinceEpoch();
    return entry;
}

ClassEntry MissingJournalEntry(const QString &folder, const QString &participantFolder)
{
    ClassEntry entry;
    const QString name = Relative(folder, participantFolder);
    entry.file = Utf8FromQString(name + u'/');
    entry.participant =
        ParticipantOfFolderName(Utf8FromQString(QFileInfo(participantFolder).fileName()));
    entry.failure = Utf8FromQString(QStringLiteral("Журналу немає: у папці «%1» немає файлу *.%2.")
                                        .arg(name, QString::fromLatin1(kJournalSuffix)));
    return entry;
}

std::vector<ClassEntry> ReadClassEntries(const QString &folder, const QStringList &files,
                                         const ClassFolderOptions &options, bool *cancelled)
{
    const int total = int(files.size());
    std::vector<ClassEntry> entries{std::size_t(total)};
    std::atomic<int> next{0}, done{0};
    std::atomic<bool> stopped{false};
    std::mutex report;
    const auto work = [&] {
        for (int i; (i = next++) < total;) {
            if (options.cancel && options.cancel->load()) {
                stopped = true;
                return;
            }
            entries[std::size_t(i)] = ReadClassEntry(folder, files[i]);
            const int finished = ++done;
            const std::lock_guard lock(report);
            if (options.entryRead)
                options.entryRead(i, entries[std::size_t(i)]);
            if (options.progress)
                options.progress(finished, total);
        }
    };
    int threads = options.threads > 0 ? options.threads
                                      : int(std::max(1u, std::thread::hardware_concurrency()));
    threads = std::max(1, std::min(threads, total / 4 + 1));
    std::vector<std::thread> workers;
    for (int t = 1; t < threads; ++t)
        workers.emplace_back(work);
    work();
    for (std::thread &worker : workers)
        worker.join();
    if (cancelled)
        *cancelled = stopped;
    return entries;
}

ClassFolderCheck CheckClassFolder(const QString &folder, const ClassFolderOptions &options)
{
    ClassFolderCheck check;
    JournalListing listing = ListJournalFiles(folder);
    check.failure = listing.failure;
    check.notes = listing.notes;
    if (!check.failure.isEmpty())
        return check;
    std::vector<ClassEntry> entries =
        ReadClassEntries(folder, listing.files, options, &check.cancelled);
    if (check.cancelled)
        return check;
    for (const QString &participant : listing.participantsWithoutJournal)
        entries.push_back(MissingJournalEntry(folder, participant));
    std::sort(entries.begin(), entries.end(),
              [](const ClassEntry &a, const ClassEntry &b) { return a.file < b.file; });
    check.rows = ClassRowsOf(std::move(entries), options.key);
    return check;
}
