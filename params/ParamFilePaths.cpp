/*
 * Splits paths into folder and file name and settles where an export is written. ChooseExportFile
 * either builds the path from a given folder or hands over to the save dialog. Both ways share
 * LastUsedPath, which sets where the dialog opens, and an empty fileName tells the caller to stop.
 */
#include "params/ParamFilePaths.h"

#include "core/FileHandling.h"
#include "core/ProgramValues.h"
#include "platform/Prompts.h"
#include "platform/StringTable.h"
#include "platform/TextFile.h"

#include <QFileInfo>

namespace ParamFilePaths {

QString FileNameOfPath(const QString &path)
{
    // A missing separator gives -1, so cut + 1 is 0 and the whole text is kept; "a\b/c.mcq" gives
    // "c.mcq".
    const qsizetype cut = std::max(path.lastIndexOf(u'\\'), path.lastIndexOf(u'/'));
    return path.mid(cut + 1);
}

QString CleanFileName(const QString &name)
{
    QString clean;
    for (const QChar c : name) {
        if (!QStringView(u"<>*?\\/:\"|").contains(c))
            clean += c;
    }
    return clean;
}

QString FolderOf(const QString &path)
{
    // Without a separator the result is empty, not the name.
    const qsizetype cut = std::max(path.lastIndexOf(u'\\'), path.lastIndexOf(u'/'));
    return path.left(cut + 1);
}

namespace {

ExportChoice askWithDialog(const QString &name, const QString &filter, int filterIndex,
                           std::optional<velumo::CodePage> nameCodePage)
{
    velumo::FileRequest request;
    request.title = velumo::LoadResString(1930);
    request.folder = Trnx::values().LastUsedPath;
    request.fileName = FileNameOfPath(name);
    request.filter = filter;
    request.filterIndex = filterIndex;
    request.mustExist = false;
    request.confirmOverwrite = true;
    request.defaultExtension = QStringLiteral("mcq");
    request.nameCodePage = nameCodePage;
    const velumo::FileAnswer answer = velumo::askSaveFile(request);
    // A cancelled dialog leaves LastUsedPath as it was.
    if (answer.fileName.isEmpty())
        return {};
    Trnx::values().LastUsedPath = FolderOf(answer.fileName);
    return {answer.fileName, answer.filterIndex};
}

} // namespace

ExportChoice ChooseExportFile(const QString &name, const QString &filter, int filterIndex,
                              const QString &folder)
{
    const velumo::CodePage nameCodePage = FileHandling::projectFileCodePage();
    if (folder.isEmpty())
        return askWithDialog(name, filter, filterIndex, nameCodePage);
    // Set before any question, so that the save dialog opened by a No starts in this folder.
    Trnx::values().LastUsedPath = folder;
    QString path = folder;
    if (!path.endsWith(u'/') && !path.endsWith(u'\\'))
        path += u'/';
    path += name;
    if (!path.endsWith(QLatin1String(".mcq")))
        path += QLatin1String(".mcq");
    // Tested before the file is looked for, so nobody is asked to replace a file whose name is
    // then refused.
    if (!velumo::keptInProject(path, nameCodePage))
        return {};
    if (!QFileInfo::exists(path))
        return {path, filterIndex};
    const velumo::MsgAnswer answer
            = velumo::msgBox(velumo::LoadResString(910) + path, velumo::MsgButtons::YesNoCancel);
    if (answer == velumo::MsgAnswer::Yes)
        return {path, filterIndex};
    if (answer == velumo::MsgAnswer::No)
        return askWithDialog(name, filter, filterIndex, nameCodePage);
    return {};
}

} // namespace ParamFilePaths
