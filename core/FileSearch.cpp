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
#include <memory>

#include <dirent.h>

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
bool isFolderEntry(const QDir &dir, const dirent &entry, const QString &name)
{
    if (entry.d_type == DT_DIR)
        return true;
    if (entry.d_type != DT_LNK && entry.d_type != DT_UNKNOWN)
        return false;
    return QFileInfo(dir.filePath(name)).isDir();
}

// The folder's files that a name without wildcards matches, as a name filter of QDir::entryList
// matches them (without regard to case: every entry but a folder, hidden ones and those of the
// system too) and in its order by name. The filter would build a pattern matcher for every
// search, and a folder iterator a file record for every entry, which cost many times the
// listing itself; a plain name, which is what most searches are given, needs neither: the
// entries are compared by name, and only a match is looked at further.
QStringList namesMatchingPlainly(const QDir &dir, const QString &name)
{
    QStringList names;
    const std::unique_ptr<DIR, int (*)(DIR *)> folder(::opendir(QFile::encodeName(dir.path())),
                                                      ::closedir);
    if (!folder)
        return names;
    while (const dirent *entry = ::readdir(folder.get())) {
        const QString entryName = QFile::decodeName(entry->d_name);
        if (entryName.compare(name, Qt::CaseInsensitive) == 0
            && !isFolderEntry(dir, *entry, entryName))
            names << entryName;
    }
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

bool bCopyFile(const QString &source, const QString &target)
{
    Result<QByteArray> bytes = TextFile::readBytes(source);
    int number = 0;
    if (!bytes) {
        number = bytes.error().number;
    } else {
        QFile out(target);
        errno = 0;
        if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
            number = copyErrorNumber(errno);
        } else {
            errno = 0;
            const bool written = out.write(*bytes) == bytes->size() && out.flush();
            const int code = errno;
            out.close();
            if (!written || out.error() != QFileDevice::NoError) {
                number = copyErrorNumber(code);
                QFile::remove(target);
            }
        }
    }
    if (number == 0)
        return true;
    MessageRequest report;
    report.text = LoadResString(968) + QStringLiteral("\r\n") + errorText(number);
    report.icon = MsgIcon::Exclamation;
    prompts().message(report);
    return false;
}

} // namespace FileHandling
