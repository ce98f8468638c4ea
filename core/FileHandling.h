#pragma once

#include <QString>
#include <QtGlobal>

// The file helpers the documents' Save As and Export use, and the file-type detection of
// the open commands and the silent loaders.
namespace FileHandling {

// The text without the characters a file name may not hold (< > * ? \ / : " |).
QString CleanFileName(const QString &text);
// The text after the last "/" or "\"; the whole text when it has neither.
QString FileNameOfPath(const QString &path);
// The type of a document file from its first item (up to a comma or the line end):
// characters 5 to 7 give MCX 1, MCP 2, MCA 3, MCQ 4, MCS 5, MCV 6, MCI 7; a first item
// beginning "#" is an older document typed by its extension (.MCP 12, .MCA 13, .MCQ 14);
// 0 for anything else; minus the error number when the file cannot be read (-62 for a
// current program or position file without a title line).
qint16 GetMCFileType(const QString &path);
// The export file name: with a folder, the proposed name in that folder, asking string 910
// when the file exists (Yes takes it, No goes on to the dialog, Cancel gives false); without
// one, the save dialog titled string 1930. The chosen name, filter index and folder come back.
bool bGetExportFileName(QString &fileName, const QString &defaultExtension, const QString &filter,
                        int &filterIndex, QString &folder);

} // namespace FileHandling
