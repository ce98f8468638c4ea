// What runs before a file is opened: the line-end repair and the working copy of a project on a
// removable drive.
#include "core/FileHandling.h"

#include "core/ProgramValues.h"
#include "platform/TextFile.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStorageInfo>

namespace FileHandling {

using namespace velumo;

namespace {

// A lone LF splits a line for the readers only when something follows it: an LF at the very
// end of the file ends the last line as well as a CR LF would.
bool needsRepair(const QByteArray &bytes)
{
    for (qsizetype i = 0; i + 1 < bytes.size(); ++i) {
        if (bytes.at(i) == '\n' && (i == 0 || bytes.at(i - 1) != '\r'))
            return true;
    }
    return false;
}

// Every line end (CR LF, lone CR, lone LF) as CR LF; the last line gets one too.
QByteArray withCrLf(const QByteArray &bytes)
{
    QByteArray out;
    out.reserve(bytes.size() + bytes.size() / 16 + 2);
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const char c = bytes.at(i);
        if (c == '\r') {
            if (i + 1 < bytes.size() && bytes.at(i + 1) == '\n')
                ++i;
            out += "\r\n";
        } else if (c == '\n') {
            out += "\r\n";
        } else {
            out += c;
        }
    }
    if (!out.isEmpty() && !out.endsWith("\r\n"))
        out += "\r\n";
    return out;
}

bool deviceIsRemovable(const QString &device)
{
    QString name = QFileInfo(device).fileName();
    if (name.isEmpty())
        return false;
    // A partition (sdb1, mmcblk0p1, nvme0n1p2) belongs to the disk that /sys/block lists.
    static const QRegularExpression partition(
            QStringLiteral("^(.*?\\d+n\\d+|mmcblk\\d+|[a-z]+)p?\\d*$"));
    const QRegularExpressionMatch m = partition.match(name);
    if (m.hasMatch())
        name = m.captured(1);
    QFile flag(QStringLiteral("/sys/block/") + name + QStringLiteral("/removable"));
    if (!flag.open(QIODevice::ReadOnly))
        return false;
    return flag.readAll().trimmed() == "1";
}

} // namespace

qint16 NormaliseLineEnds(const QString &path)
{
    const Result<QByteArray> bytes = TextFile::readBytes(path);
    if (!bytes)
        return qint16(-bytes.error().number);
    if (!needsRepair(*bytes))
        return 0;
    // Written beside the file and renamed over it: a full disk leaves the original whole.
    const Result<void> saved = TextFile::saveBytes(path, withCrLf(*bytes));
    if (!saved)
        return qint16(-saved.error().number);
    return 0;
}

bool bIsDriveFloppy(const QString &path, bool &removable)
{
    removable = false;
    if (path.isEmpty())
        return true;
    // The nearest part of the path that exists says on which mount the path lies.
    QString existing = QFileInfo(path).absoluteFilePath();
    while (!QFileInfo::exists(existing)) {
        const QString up = QFileInfo(existing).absolutePath();
        if (up == existing)
            return true;
        existing = up;
    }
    const QStorageInfo storage(existing);
    if (!storage.isValid())
        return true;
    const QString root = storage.rootPath();
    removable = root.startsWith(QStringLiteral("/media/"))
                || root.startsWith(QStringLiteral("/run/media/"))
                || deviceIsRemovable(QString::fromLocal8Bit(storage.device()));
    return true;
}

bool bHandleIfProjectOnFloppy(QString &path)
{
    bool removable = false;
    if (!bIsDriveFloppy(path, removable))
        return false;
    if (!removable)
        return true;
    const QString copy = timeStampedName(Trnx::values().sTempFolder, QStringLiteral("proj"));
    if (QFile::copy(path, copy))
        path = copy;
    return true;
}

} // namespace FileHandling
