#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>

#include <optional>

namespace velumo {
enum class CodePage;
}

// The file helpers every document and the project use: path parts, finding, copying and
// deleting files, cleaning a proposed name, the export file name, the file-type detection of
// the open commands and the loaders, and the line-end repair and removable-drive copy that run
// before a file is opened.
namespace FileHandling {

// ---- Paths and names ----
// The text without the characters a file name may not hold (< > * ? \ / : " |).
QString CleanFileName(const QString &text);
// The text after the last "/" or "\"; the whole text when it has neither, empty when it ends
// in one.
QString FileNameOfPath(const QString &path);
// The text before the last "/" or "\" (without it); empty when there is none.
QString FolderOfPath(const QString &path);
// The file name a new document of the project carries (and its project file lists) until the
// user exports it: it names no file, and no file is ever written under it, as the document is
// saved with its project.
QString placeholderFileName(const QString &extension);
bool isPlaceholderFileName(const QString &path);
// True when the file's length can be read (an empty file counts); false for a missing file or
// folder, a folder and an invalid name.
bool bFileExists(const QString &path);
// True when the name holds a "." and names an existing ordinary file that is not hidden.
bool bHasExtensionAndExists(const QString &fileName);
// The text that tells the user a file error by its number (53 file not found ...).
QString errorText(int number);

// ---- Finding, copying, deleting ----
// With a pattern (a path whose last part may hold * and ?), starts a new search, dropping the
// one kept from an earlier call; with an empty pattern, goes on with the kept search. The name
// (without folder) of the next matching file, folders skipped; empty when there is none more.
QString FindFileName(const QString &pattern);
// Deletes exactly the named file (no pattern). True only when the file is still there after a
// deletion that raised no error; false when it is gone, when there was none and when the
// deletion failed.
bool bDeleteFile(const QString &path);
// Copies the source over the target. On failure: a partial target is removed, string 968 with
// the error's text is shown, and the result is false.
bool bCopyFile(const QString &source, const QString &target);
// A working or backup file in the folder (ending in "/"): prefix, then year, month, day, hour,
// minute and second without leading zeros, then ".tmp"; when such a file exists, a number is
// put before ".tmp" so that no other file is ever overwritten.
QString timeStampedName(const QString &folder, const QString &prefix = QString());
// Copies the source into a new file of the folder named as timeStampedName names it, which the
// copy itself creates: no other file is overwritten, not even one another program names in the
// same second. The copy's name; on failure empty, with nothing left and string 968 shown with
// the error's text, as bCopyFile does.
QString copyToTimeStampedFile(const QString &source, const QString &folder,
                              const QString &prefix = QString());

// ---- File types ----
// The type of a file from its head: characters 5 to 7 of the first field (any case) give MCX 1,
// MCP 2, MCA 3, MCQ 4, MCS 5, MCV 6, MCI 7; a first field beginning "#" is an older header-less
// file typed by the path's last four characters (.MCQ 14, .MCA 13, .MCP 12); 0 for anything
// else and for an empty first field. Minus the error number when the file cannot be read: -53
// no such file, -76 no such folder, -62 the file ended before a field its kind needs (a "Titl"
// line for every tagged kind but the servo trace; a "McNa" line after it for parameter files).
// Shows nothing.
qint16 GetMCFileType(const QString &path);
// The same from the file's bytes, already read.
qint16 GetMCFileType(const QString &path, QByteArrayView bytes);
// The type as GetMCFileType(path) gives it, and the file's bytes when the head read for it was
// the whole file (as it is for every file but a huge one): a reader that goes on to read the
// file takes those rather than opening it again.
struct TypedFile
{
    qint16 type = 0;
    std::optional<QByteArray> bytes;
};
TypedFile GetMCFileTypeAndBytes(const QString &path);
// The unit model of the last parameter file GetMCFileType typed as 4 (from its "McNa" line);
// written only then.
QString &g_sFileMCType();

// ---- Before a file is opened ----
// Makes a file whose lines are separated by lone LFs readable: every LF that is not part of a
// CR LF becomes CR LF. A file that needs no change is not touched; a changed one is replaced
// whole, so a failure leaves it as it was. 0, or minus the error number.
qint16 NormaliseLineEnds(const QString &path);
// Whether the path lies on a removable drive; true when that could be decided.
bool bIsDriveFloppy(const QString &path, bool &removable);
// A project on a removable drive is copied to a working file "proj<stamp>.tmp" in the
// temporary folder and the path becomes that copy's name (unchanged when the copy fails).
// False only when the drive could not be examined.
bool bHandleIfProjectOnFloppy(QString &path);

// ---- Export ----
// The name an export proposes for a document hanging at that project tree node: its owner's
// node text (the unit's or job's), " - ", the title and the extension; the title alone for a
// document of no node.
QString proposedExportName(const QString &nodeKey, const QString &title, const QString &extension);
// The export file name: with a folder, the proposed name in that folder, asking string 910
// when the file exists (Yes takes it, No goes on to the dialog, Cancel gives false); without
// one, the save dialog titled string 1930. The chosen name, filter index and folder come back.
// Exports are of a project's documents, which take the name: one the project file cannot store
// is refused.
bool bGetExportFileName(QString &fileName, const QString &defaultExtension, const QString &filter,
                        int &filterIndex, QString &folder);

// The code page a project file stores its documents' file names in.
velumo::CodePage projectFileCodePage();

} // namespace FileHandling
