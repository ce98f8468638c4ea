// Finding, copying and deleting files by name.
#include "core/FileHandling.h"

#include "platform/Prompts.h"
#include "platform/StringTable.h"
#include "platform/TextFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <algorithm>
#include <cerrno>

#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

namespace FileHandling {

using namespace velumo;

namespace {

// The search FindFileName keeps between calls: the names still to hand out.
QStringList &keptSearch()
{
    static QStringList names;
    return names;
}

// Whether a folder entry is a folder, or a link to one: the name filter leaves those out.
bool isFolderEntry(const QDir &dir, unsigned char type, const QString &name)
{
    if (type == DT_DIR)
        return true;
    if (type != DT_LNK && type != DT_UNKNOWN)
        return false;
    return QFileInfo(dir.filePath(name)).isDir();
}

// The letter in lower case, as the comparison without regard to case folds ASCII (whatever the
// locale's own rules).
unsigned char asciiLower(unsigned char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<unsigned char>(c + ('a' - 'A')) : c;
}

// Whether an entry's name, as the system gives it, may match the name sought (in the same
// encoding) without regard to case: a name of other letters is passed over without being
// decoded. Names of plain ASCII are told apart here; any other byte leaves it to the decoded
// comparison.
bool mayMatch(const char *entry, const QByteArray &sought)
{
    qsizetype at = 0;
    for (; entry[at] != '\0'; ++at) {
        const auto e = static_cast<unsigned char>(entry[at]);
        if (at >= sought.size())
            return e >= 0x80;
        const auto s = static_cast<unsigned char>(sought[at]);
        if (e >= 0x80 || s >= 0x80)
            return true;
        if (asciiLower(e) != asciiLower(s))
            return false;
    }
    return at == sought.size() || static_cast<unsigned char>(sought[at]) >= 0x80;
}

// The folder's files that a name without wildcards matches, as a name filter of QDir::entryList
// matches them (without regard to case: every entry but a folder, hidden ones and those of the
// system too) and in its order by name. The filter would build a pattern matcher for every
// search, and a folder iterator a file record for every entry, which cost many times the
// listing itself; a plain name, which is what most searches are given, needs neither: the
// entries are compared by name, and only a match is looked at further. The entries are read
// straight into a buffer on the stack: a folder stream would allocate a buffer of its own,
// several times larger than the listing of a small folder, for every search.
QStringList namesMatchingPlainly(const QDir &dir, const QString &name)
{
    QStringList names;
    const int folder
            = ::open(QFile::encodeName(dir.path()).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder < 0)
        return names;
    const QByteArray encodedName = QFile::encodeName(name);
    alignas(dirent64) char buffer[4096];
    for (;;) {
        const ssize_t got = ::getdents64(folder, buffer, sizeof buffer);
        if (got <= 0)
            break;
        for (ssize_t at = 0; at < got;) {
            const auto *entry = reinterpret_cast<const dirent64 *>(buffer + at);
            at += entry->d_reclen;
            if (!mayMatch(entry->d_name, encodedName))
                continue;
            const QString entryName = QFile::decodeName(entry->d_name);
            if (entryName.compare(name, Qt::CaseInsensitive) == 0
                && !isFolderEntry(dir, entry->d_type, entryName))
                names << entryName;
        }
    }
    ::close(folder);
    std::sort(names.begin(), names.end());
    return names;
}

bool hasWildcard(const QString &name)
{
    return std::any_of(name.begin(), name.end(), [](QChar c) {
        return c == u'*' || c == u'?' || c == u'[' || c == u']' || c == u'\\';
    });
}

int copyErrorNumber(int code)
{
    switch (code) {
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
        return FileErrorNumber::DiskFull;
    case ENOENT:
        return FileErrorNumber::FileNotFound;
    case EACCES:
    case EPERM:
    case EROFS:
        return FileErrorNumber::PermissionDenied;
    default:
        return FileErrorNumber::PathFileAccess;
    }
}

} // namespace

QString FindFileName(const QString &pattern)
{
    QStringList &names = keptSearch();
    if (!pattern.isEmpty()) {
        names.clear();
        const QString folder = FolderOfPath(pattern);
        const QString namePattern = FileNameOfPath(pattern);
        if (!namePattern.isEmpty()) {
            QDir dir(folder.isEmpty() && !pattern.startsWith(u'/') ? QStringLiteral(".")
                                                                   : folder + u'/');
            names = hasWildcard(namePattern)
                            ? dir.entryList(QStringList{namePattern},
                                            QDir::Files | QDir::Hidden | QDir::System, QDir::Name)
                            : namesMatchingPlainly(dir, namePattern);
        }
    }
    if (names.isEmpty())
        return {};
    return names.takeFirst();
}

bool bDeleteFile(const QString &path)
{
    // The exact name only: '*' and '?' are ordinary characters of a file name here, so a
    // pattern search could pick, and delete, other files.
    const QFileInfo info(path);
    if (path.isEmpty() || !info.exists() || info.isDir())
        return false;
    if (!QFile::remove(path))
        return false;
    return QFileInfo::exists(path);
}

namespace {

// Writes the source's bytes into the target, opened with the mode given: the error number, 0
// once written. A target written in part is removed; one that already existed where the mode
// asks for a new file is left alone and said through `taken`.
int copyBytes(const QString &source, const QString &target, QIODevice::OpenMode mode,
              bool *taken = nullptr)
{
    Result<QByteArray> bytes = TextFile::readBytes(source);
    if (!bytes)
        return bytes.error().number;
    QFile out(target);
    errno = 0;
    if (!out.open(mode)) {
        if (taken)
            *taken = errno == EEXIST;
        return copyErrorNumber(errno);
    }
    errno = 0;
    const bool written = out.write(*bytes) == bytes->size() && out.flush();
    const int code = errno;
    out.close();
    if (!written || out.error() != QFileDevice::NoError) {
        QFile::remove(target);
        return copyErrorNumber(code);
    }
    return 0;
}

void reportCopyFailure(int number)
{
    MessageRequest report;
    report.text = LoadResString(968) + QStringLiteral("\r\n") + errorText(number);
    report.icon = MsgIcon::Exclamation;
    prompts().message(report);
}

} // namespace

bool bCopyFile(const QString &source, const QString &target)
{
    const int number = copyBytes(source, target, QIODevice::WriteOnly | QIODevice::Truncate);
    if (number == 0)
        return true;
    reportCopyFailure(number);
    return false;
}

QString copyToTimeStampedFile(const QString &source, const QString &folder, const QString &prefix)
{
    // The name is taken by creating the file: another save of the same second, in this program
    // or another, that chose the same name between the look and the write gets the next one.
    constexpr int Attempts = 1000;
    int number = FileErrorNumber::PathFileAccess;
    for (int attempt = 0; attempt < Attempts; ++attempt) {
        const QString name = timeStampedName(folder, prefix);
        bool taken = false;
        number = copyBytes(source, name, QIODevice::WriteOnly | QIODevice::NewOnly, &taken);
        if (number == 0)
            return name;
        if (!taken)
            break;
    }
    reportCopyFailure(number);
    return {};
}

} // namespace FileHandling
