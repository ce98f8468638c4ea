/*
 * Remembers which file a document belongs to and how that file looked on disk when last read or
 * written. read() and written() record this; a plain save can then ask mayWriteUnasked() whether
 * the path is acceptable and mayReplace() whether the contents are still the ones known.
 */
#include "core/DocumentFile.h"

#include "core/ProjectFlags.h"
#include "platform/Prompts.h"
#include "platform/StringTable.h"
#include "platform/TextFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace velumo {

void DocumentFile::read(const QString &path)
{
    m_named = path;
    note(path);
}

void DocumentFile::written(const QString &path, bool named)
{
    if (named)
        m_named = path;
    note(path);
}

void DocumentFile::note(const QString &path)
{
    const QFileInfo info(path);
    m_seen = path;
    // Size -1 marks an absent file. One that appears there later cannot match it, so the user is
    // asked before it is replaced.
    m_seenSize = info.exists() ? info.size() : -1;
    m_seenModified = info.exists() ? info.lastModified() : QDateTime();
}

bool DocumentFile::mayWriteUnasked(const QString &path, bool older) const
{
    if (path.isEmpty())
        return false;
    if (path != m_named && !inProjectFolder(path))
        return false;
    // A file of the other format is replaced only once the user names it again.
    return !QFileInfo(path).isFile() || olderFormatOnDisk(path) == older;
}

bool DocumentFile::mayReplace(const QString &path) const
{
    // Only the path last read or written has a recorded state to compare with; other paths pass
    // without a question.
    if (path != m_seen)
        return true;
    const QFileInfo info(path);
    if (!info.exists())
        return true;
    if (info.size() == m_seenSize && info.lastModified() == m_seenModified)
        return true;
    return msgBox(LoadResString(1732).arg(QDir::toNativeSeparators(path)), MsgButtons::YesNo,
                  MsgIcon::Exclamation)
           == MsgAnswer::Yes;
}

bool DocumentFile::inProjectFolder(const QString &path)
{
    const QString &project = Trnx::projectFlags().g_sProjFile;
    if (project.isEmpty() || !QDir::isAbsolutePath(path))
        return false;
    // The closing slash keeps sibling folders out: "/work/plant2/a" does not begin with
    // "/work/plant/".
    const QString folder = QDir::cleanPath(QFileInfo(project).absolutePath()) + u'/';
    return QDir::cleanPath(path).startsWith(folder);
}

bool DocumentFile::olderFormatOnDisk(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    // The older tools' files begin with "#" and the title, after a byte-order mark an editor
    // may have added.
    QByteArray start = file.read(4);
    // The mark takes three bytes, so the four read above still leave the first real character.
    if (TextFile::hasByteOrderMark(start))
        start.remove(0, 3);
    return start.startsWith('#');
}

} // namespace velumo
