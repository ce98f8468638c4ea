/*
 * Takes paths apart, builds and cleans file names, and settles where an export goes. The path
 * helpers work on text alone and accept both separators; the existence checks ask the file system.
 * In bGetExportFileName a given folder can settle the path without a dialog, while an empty
 * folder, or a No to the overwrite question, leads to the save dialog. The folder argument and the
 * shared LastUsedPath carry the chosen place on to later calls.
 */
#include "core/FileHandling.h"

#include "core/DocumentHost.h"
#include "core/ProgramValues.h"
#include "platform/Prompts.h"
#include "platform/StringTable.h"
#include "platform/TextFile.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>

namespace FileHandling {

using namespace velumo;

namespace {

qsizetype lastSeparator(const QString &path)
{
    // Gives -1 when neither separator occurs; FileNameOfPath then starts at 0 and returns the
    // whole text.
    return std::max(path.lastIndexOf(u'/'), path.lastIndexOf(u'\\'));
}

} // namespace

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
    return path.mid(lastSeparator(path) + 1);
}

QString FolderOfPath(const QString &path)
{
    const qsizetype cut = lastSeparator(path);
    // A file directly under the root also gives an empty text ("/a.txt" cuts at 0), so
    // FindFileName checks for a leading "/" to tell the two cases apart.
    return cut < 0 ? QString() : path.left(cut);
}

namespace {
const QString placeholderBase = QStringLiteral("ShouldNotBeSeen.");
}

QString placeholderFileName(const QString &extension)
{
    return placeholderBase + extension;
}

bool isPlaceholderFileName(const QString &path)
{
    // The base ends in a dot, so a longer name such as "ShouldNotBeSeen2.x" is no placeholder.
    return FileNameOfPath(path).startsWith(placeholderBase, Qt::CaseInsensitive);
}

bool bFileExists(const QString &path)
{
    const QFileInfo info(path);
    return !path.isEmpty() && info.exists() && !info.isDir();
}

bool bHasExtensionAndExists(const QString &fileName)
{
    if (fileName.isEmpty() || !fileName.contains(u'.'))
        return false;
    const QFileInfo info(fileName);
    return info.isFile() && !info.isHidden();
}

QString errorText(int number)
{
    // A number without a row here falls through to string 1992.
    static const struct
    {
        int number;
        int textId;
    } kTexts[] = {{FileErrorNumber::FileNotFound, 1985},
                  {FileErrorNumber::PathNotFound, 1986},
                  {62, 1987},
                  {FileErrorNumber::BadFileName, 1988},
                  {FileErrorNumber::DeviceIo, 1989},
                  {FileErrorNumber::DiskFull, 1990},
                  {FileErrorNumber::PermissionDenied, 1991}};
    for (const auto &t : kTexts) {
        if (t.number == number)
            return LoadResString(t.textId);
    }
    return LoadResString(1992);
}

QString timeStampedName(const QString &folder, const QString &prefix)
{
    const QDateTime now = QDateTime::currentDateTime();
    const QDate d = now.date();
    const QTime t = now.time();
    // Without leading zeros two dates can give the same digits: January 11 and November 1 both add
    // "111" after the year. The loop below keeps such names apart.
    const QString stem = folder + prefix
                         + QStringLiteral("%1%2%3%4%5%6")
                                   .arg(d.year())
                                   .arg(d.month())
                                   .arg(d.day())
                                   .arg(t.hour())
                                   .arg(t.minute())
                                   .arg(t.second());
    QString name = stem + QStringLiteral(".tmp");
    // Finding a free name does not reserve it; copyToTimeStampedFile therefore creates the file as
    // new and asks again if the name was taken meanwhile.
    for (int n = 1; QFileInfo::exists(name); ++n)
        name = stem + u'_' + QString::number(n) + QStringLiteral(".tmp");
    return name;
}

QString proposedExportName(const QString &nodeKey, const QString &title, const QString &extension)
{
    // The title loses its folder before the cleaning, which would otherwise remove the separators
    // and run the folder names into it. Owner "Unit 1/2", title "jobs/Test" and extension "mcq"
    // give "Unit 12 - Test.mcq".
    if (const std::optional<QString> owner = velumo::documentHost().parentNodeText(nodeKey))
        return CleanFileName(*owner + QStringLiteral(" - ") + FileNameOfPath(title) + u'.'
                             + extension);
    return CleanFileName(FileNameOfPath(title));
}

velumo::CodePage projectFileCodePage()
{
    return TextFile::codePageFor(Trnx::values().sLanguageCode);
}

bool bGetExportFileName(QString &fileName, const QString &defaultExtension, const QString &filter,
                        int &filterIndex, QString &folder)
{
    Trnx::ProgramValues &values = Trnx::values();
    const CodePage nameCodePage = projectFileCodePage();
    if (!folder.isEmpty()) {
        values.LastUsedPath = folder;
        QString path = folder;
        if (!path.endsWith(u'/') && !path.endsWith(u'\\'))
            path += u'/';
        path += fileName;
        // With extension "mcq", "Job.MCQ" stays as it is and "Job.v2" becomes "Job.v2.mcq".
        const QString suffix = u'.' + defaultExtension.toLower();
        if (!path.endsWith(suffix, Qt::CaseInsensitive))
            path += suffix;
        fileName = path;
        if (!keptInProject(path, nameCodePage))
            return false;
        if (!bHasExtensionAndExists(path))
            return true;
        MessageRequest question;
        question.text = LoadResString(910) + FileNameOfPath(path);
        question.buttons = MsgButtons::YesNoCancel;
        question.icon = MsgIcon::Information;
        question.defaultButton = 1;
        switch (prompts().message(question)) {
        case MsgAnswer::Yes:
            return true;
        // No goes on to the dialog, which opens in the same folder because LastUsedPath was set
        // above.
        case MsgAnswer::No:
            break;
        default:
            return false;
        }
    }
    FileRequest request;
    request.title = LoadResString(1930);
    request.folder = values.LastUsedPath;
    // After a No, fileName already holds the full path, so only its last part is proposed.
    request.fileName = FileNameOfPath(fileName);
    request.filter = filter;
    request.filterIndex = filterIndex;
    request.mustExist = false;
    request.confirmOverwrite = true;
    request.defaultExtension = defaultExtension.toLower();
    request.nameCodePage = nameCodePage;
    const FileAnswer answer = askSaveFile(request);
    if (answer.fileName.isEmpty())
        return false;
    fileName = answer.fileName;
    filterIndex = answer.filterIndex;
    // Keeps the closing separator, unlike FolderOfPath: "/a/b.mcq" gives "/a/".
    folder = fileName.left(fileName.size() - FileNameOfPath(fileName).size());
    values.LastUsedPath = folder;
    return true;
}

} // namespace FileHandling
