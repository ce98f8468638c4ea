#include "core/FileHandling.h"

#include "core/DocumentLines.h"
#include "core/ProgramValues.h"
#include "platform/Prompts.h"
#include "platform/StringTable.h"

#include <QFileInfo>

namespace FileHandling {

using namespace velumo;

QString CleanFileName(const QString &text)
{
    static const QString refused = QStringLiteral("<>*?\\/:\"|");
    QString clean;
    for (const QChar c : text) {
        if (!refused.contains(c))
            clean += c;
    }
    return clean;
}

QString FileNameOfPath(const QString &path)
{
    const qsizetype cut = std::max(path.lastIndexOf(u'/'), path.lastIndexOf(u'\\'));
    return path.mid(cut + 1);
}

namespace {

QString folderOf(const QString &path)
{
    return path.left(path.size() - FileNameOfPath(path).size());
}

qint16 olderTypeByExtension(const QString &path)
{
    const QString extension = QFileInfo(path).suffix().toUpper();
    if (extension == u"MCP")
        return 12;
    if (extension == u"MCA")
        return 13;
    if (extension == u"MCQ")
        return 14;
    return 0;
}

bool hasTitleLine(const QStringList &lines)
{
    for (const QString &line : lines) {
        if (line.left(4).compare(u"TITL", Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

} // namespace

qint16 GetMCFileType(const QString &path)
{
    const Result<DocumentLines> opened = DocumentLines::open(path);
    if (!opened)
        return qint16(-opened.error().number);
    DocumentLines lines = *opened;
    const Result<QString> first = lines.next();
    if (!first)
        return 0;
    const QString item = first->section(u',', 0, 0);
    if (item.startsWith(u'#'))
        return olderTypeByExtension(path);
    static const QStringList tags{QStringLiteral("MCX"), QStringLiteral("MCP"),
                                  QStringLiteral("MCA"), QStringLiteral("MCQ"),
                                  QStringLiteral("MCS"), QStringLiteral("MCV"),
                                  QStringLiteral("MCI")};
    const qsizetype type = tags.indexOf(item.mid(4, 3).toUpper()) + 1;
    if ((type == 2 || type == 3)) {
        QStringList rest;
        while (!lines.atEnd())
            rest.append(*lines.next());
        if (!hasTitleLine(rest))
            return -DocumentError::PastEnd;
    }
    return qint16(type);
}

bool bGetExportFileName(QString &fileName, const QString &defaultExtension, const QString &filter,
                        int &filterIndex, QString &folder)
{
    Trnx::ProgramValues &values = Trnx::values();
    if (!folder.isEmpty()) {
        values.LastUsedPath = folder;
        QString path = folder;
        if (!path.endsWith(u'/') && !path.endsWith(u'\\'))
            path += u'/';
        path += fileName;
        const QString suffix = u'.' + defaultExtension.toLower();
        if (!path.endsWith(suffix))
            path += suffix;
        fileName = path;
        if (!QFileInfo::exists(path))
            return true;
        switch (msgBox(LoadResString(910) + path, MsgButtons::YesNoCancel, MsgIcon::Question)) {
        case MsgAnswer::Yes:
            return true;
        case MsgAnswer::No:
            break;
        default:
            return false;
        }
    }
    FileRequest request;
    request.title = LoadResString(1930);
    request.folder = values.LastUsedPath;
    request.fileName = FileNameOfPath(fileName);
    request.filter = filter;
    request.filterIndex = filterIndex;
    request.mustExist = false;
    request.confirmOverwrite = true;
    const FileAnswer answer = prompts().saveFile(request);
    if (answer.fileName.isEmpty())
        return false;
    fileName = answer.fileName;
    if (QFileInfo(fileName).suffix().isEmpty())
        fileName += u'.' + defaultExtension.toLower();
    filterIndex = answer.filterIndex;
    folder = folderOf(fileName);
    values.LastUsedPath = folder;
    return true;
}

} // namespace FileHandling
