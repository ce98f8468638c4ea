#include "mainwindow/ProjectFileProbe.h"

#include "core/FileHandling.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>

namespace ProjectFileProbe {

namespace {

// No file is read further than this for its head: a file without its title line within it is
// not one of the program's files.
constexpr qint64 kMaxHeadBytes = 1 << 20;

// The most a line read may ask for: no line is longer than what is left of a file, and a buffer
// of the whole limit for every line costs more than reading it. A device that does not know
// its size gets the limit.
qint64 lineLimit(const QFile &file)
{
    const qint64 left = file.size() - file.pos();
    if (file.isSequential() || left <= 0)
        return kMaxHeadBytes;
    return std::min(kMaxHeadBytes, left + 1);
}

} // namespace

int GetMCFileType(const QString &path)
{
    return FileHandling::GetMCFileType(path);
}

std::optional<ProjectHeader> readProjectHeader(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    ProjectHeader header;
    QStringList description;
    bool inDescription = false;
    while (!file.atEnd() && file.pos() <= kMaxHeadBytes) {
        QString line = QString::fromLatin1(file.readLine(lineLimit(file)));
        while (line.endsWith(u'\n') || line.endsWith(u'\r'))
            line.chop(1);
        const QString tag = line.left(4).toUpper();
        if (inDescription) {
            if (tag == u"EDSC")
                inDescription = false;
            else
                description << line;
        } else if (tag == u"DESC") {
            inDescription = true;
        } else if (tag == u"TITL") {
            header.title = line.mid(4);
            header.description = description.join(u' ');
            return header;
        }
    }
    return std::nullopt;
}

} // namespace ProjectFileProbe

QString ProjectFileProbe::runTimeErrorText(int number)
{
    return FileHandling::errorText(number);
}
