#pragma once

#include <QString>

// The path helpers of the parameter file dialogs.
namespace ParamFilePaths {

// The text after the last separator ("\" of older files, or "/"); the whole text without one.
QString FileNameOfPath(const QString &path);
// The name without any of < > * ? \ / : " |.
QString CleanFileName(const QString &name);
// The folder part of a path with its trailing "/".
QString FolderOf(const QString &path);

struct ExportChoice
{
    QString fileName; // empty when nothing was chosen
    int filterIndex = 1;
};

// Where an export goes. With a folder the proposed name is placed in it (".mcq" added) and taken
// at once unless a file of that name exists: the user is asked whether to replace it (Yes takes
// it, No shows the save dialog, Cancel ends). Without a folder the save dialog titled "Export"
// is shown in the last used folder. The last used folder follows the choice.
// The exported set is a project's and takes the name: one the project file cannot store is
// refused.
ExportChoice ChooseExportFile(const QString &name, const QString &filter, int filterIndex,
                              const QString &folder);

} // namespace ParamFilePaths
