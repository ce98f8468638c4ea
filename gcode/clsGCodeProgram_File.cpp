// The current program file (".mcp"): the program's own file and its block in a project file,
// Save, Save As and Export, and the readers.
#include "gcode/clsGCodeProgram.h"

#include "core/DocumentHost.h"
#include "core/DocumentLines.h"
#include "core/EventLog.h"
#include "core/ExportVersion.h"
#include "core/FileHandling.h"
#include "core/ProgramValues.h"
#include "platform/NumberRules.h"
#include "platform/Prompts.h"
#include "platform/Shell.h"
#include "platform/StringTable.h"
#include "platform/TextFile.h"

#include <QFileInfo>

#include <functional>

namespace velumo {

namespace {

// Turns the current program into tagged text lines, in its own file or as a block of an open
// project file, and reads both back. writeCurrent makes the text for saving and exporting;
// SaveFile chooses between that format, the older one and a dialog for the name. The file writers
// take their target from sFilename, so it is set before they run, and fDirty is cleared only after
// a write without failure. LoadFile and LoadBlock share readBlockBody, which goes by line
// positions, while Loadf uses the tag-searching ReadFileV2 or ReadFileV1 and then compiles.
const QString CrLf = QStringLiteral("\r\n");
// As the folder argument of ExportToFile this stands for no folder: it is swapped for an empty
// text.
const QString ExportMarker = QStringLiteral("ThisIsNotADirectory!£$%^&*()");
// SaveFile, SaveFileAs and ExportToFile return these two; ExportToFile also returns 0 when
// bGetExportFileName gives false.
constexpr qint16 Saved = 6;
constexpr qint16 NotSaved = 2;

CodePage filePage()
{
    return TextFile::codePageFor(Trnx::values().sLanguageCode);
}

// A line of a document file or, in a project block of a single-byte file, its bytes.
const QString &lineText(const QString &line)
{
    // The very string passed in comes back, so the result is valid only as long as the line
    // itself.
    return line;
}

// The bytes are read as Windows-1252 whatever the language setting. The pair of overloads lets
// readBlockBody and storeSourceLines serve both DocumentLines and DocumentByteLines.
QString lineText(QByteArrayView line)
{
    return TextFile::decode(line, CodePage::Windows1252);
}

// Only the first four characters count, in either case: "Prog12" matches "PROG", and a line
// shorter than the tag does not match.
bool startsWithTag(const QString &line, const char *tag)
{
    return line.left(4).compare(QLatin1String(tag), Qt::CaseInsensitive) == 0;
}

void showLoadError(const Error &error)
{
    if (Trnx::values().bShowMessages)
        msgBox(LoadResString(986) + CrLf + error.message, MsgButtons::Ok, MsgIcon::Exclamation);
}

// Characters 7 to 9 of a first line ("N000 P010 ..."), when they form a number.
std::optional<qint16> numberAt7(const QString &line)
{
    // "N000 P010" gives "010" here, so the result is 10.
    const QString digits = line.mid(6, 3);
    if (!NumberRules::IsNumeric(digits))
        return std::nullopt;
    const std::optional<double> value = NumberRules::ToDouble(digits);
    return value ? NumberRules::CInt(*value) : std::nullopt;
}

// Reads until a line begins with the tag (the current line counts when given).
Result<QString> readUntilTag(DocumentLines &lines, const char *tag,
                             const QString *current = nullptr)
{
    // Without this test a caller already holding the tag line would read past it.
    if (current && startsWithTag(*current, tag))
        return *current;
    for (;;) {
        // A failed read ends the search with its error, so a tag that is missing comes back as a
        // failure.
        const Result<QString> line = lines.next();
        if (!line || startsWithTag(*line, tag))
            return line;
    }
}

} // namespace

// The header lines, then each source line (with the index of the line about to be written
// handed to `beforeLine`).
bool clsGCodeProgram::writeCurrent(TextFileWriter &out, const std::function<void(int)> &beforeLine)
{
    // readBlockBody counts on this order: two lines, the comment up to "Edsc", title, model,
    // "Prog", then the source. A line added here must be matched there.
    out.writeLine(u"IdntMCP");
    out.writeLine(u"Desc");
    out.writeLine(sComment);
    out.writeLine(u"Edsc");
    out.writeLine(QStringLiteral("Titl") + sTitle.trimmed());
    out.writeLine(QStringLiteral("MCTy") + sMCType.trimmed());
    out.writeLine(QStringLiteral("Prog") + QString::number(nProgNo));
    // Noted after the head, because its length varies with the comment. placedWriteError uses it
    // to tell a failure in the head from one in the source lines.
    m_textFirstLine = out.lineNumber();
    for (qsizetype i = 0; i < sGCodeTextLine.size(); ++i) {
        if (beforeLine)
            beforeLine(int(i));
        out.writeLine(sGCodeTextLine[i]);
    }
    return !out.failed();
}

Error clsGCodeProgram::placedWriteError(const TextFileWriter &out, int headFirstLine) const
{
    if (out.failedLine() >= m_textFirstLine)
        return out.errorInPart(sTitle, m_textFirstLine);
    return out.errorInPart(sTitle, headFirstLine);
}

bool clsGCodeProgram::WriteProjectBlock(TextFileWriter &project)
{
    // Taken before the first write, so that an error can be placed from the start of this block.
    const int blockLine = project.lineNumber();
    project.writeLine(QStringLiteral("FilP") + sFilename);
    writeCurrent(project);
    // storeSourceLines stops at this line; without it the reader would take the following lines of
    // the project file as source.
    project.writeLine(u"Feop");
    if (project.failed()) {
        // The project's save tells the user, once.
        Trnx::LogEvent(QStringLiteral("clsGCodeProgram.SaveData ")
                       + writeErrorInProject(project, blockLine).message);
        return false;
    }
    fDirty = false;
    return true;
}

bool clsGCodeProgram::SaveData(bool blIsSavingProject)
{
    if (blIsSavingProject) {
        TextFileWriter *project = documentHost().projectWriter();
        // Without an open project writer nothing is written, and the failure goes to the log
        // alone.
        if (!project) {
            Trnx::LogEvent(QStringLiteral("clsGCodeProgram.SaveData ")
                           + DocumentError::text(DocumentError::InvalidArgument));
            return false;
        }
        return WriteProjectBlock(*project);
    }
    // The new file replaces the old one only once it is complete.
    TextFileWriter out(sFilename, filePage());
    writeCurrent(out);
    if (const Result<void> done = out.commit(); !done) {
        // If a line failed to write, the error is placed at that line; otherwise the error of
        // commit() itself is told.
        const Error error = out.failed() ? placedWriteError(out, 1) : done.error();
        Trnx::LogEvent(QStringLiteral("clsGCodeProgram.SaveData ") + error.message);
        msgBox(LoadResString(968) + CrLf + error.message, MsgButtons::Ok, MsgIcon::Exclamation);
        return false;
    }
    fDirty = false;
    return true;
}

bool clsGCodeProgram::ExportData()
{
    DocumentHost &host = documentHost();
    host.setProjectProgressVisible(true);
    TextFileWriter out(sFilename, filePage());
    const int last = int(sGCodeTextLine.size()) - 1;
    writeCurrent(out, [&host, last](int i) {
        // Five lines make last 4 and the steps 0, 25, 50, 75 and 100. A single line makes last 0,
        // which would divide by zero; with no lines this is not called.
        host.setProjectProgress(last == 0 ? 100 : 100 * i / last);
    });
    const Result<void> done = out.commit();
    // Hidden before the result is looked at, so the bar is gone on failure too and does not stand
    // behind the message.
    host.setProjectProgressVisible(false);
    if (!done) {
        const Error error = out.failed() ? placedWriteError(out, 1) : done.error();
        Trnx::LogEvent(QStringLiteral("clsGCodeProgram.ExportData ") + error.message);
        msgBox(LoadResString(968) + CrLf + error.message, MsgButtons::Ok, MsgIcon::Exclamation);
        return false;
    }
    fDirty = false;
    return true;
}

qint16 clsGCodeProgram::SaveFile(bool blIsSavingProject)
{
    if (blIsSavingProject)
        return SaveData(true) ? Saved : NotSaved;
    // A program of the project that has no file of its own goes with the project's save.
    if (FileHandling::isPlaceholderFileName(sFilename))
        return Saved;
    const bool older = iFileVersion == 1;
    // A refusal here leads to the dialog for a name, while a refusal by mayReplace below ends the
    // save with nothing written.
    if (!m_file.mayWriteUnasked(sFilename, older))
        return SaveFileAs();
    if (!m_file.mayReplace(sFilename))
        return NotSaved;
    const bool saved = older ? SaveDataV1() : SaveData(false);
    // m_file is told of a write only when it succeeded. The flag is false for a plain save and
    // true where the user has just named the file.
    if (saved)
        m_file.written(sFilename, false);
    return saved ? Saved : NotSaved;
}

qint16 clsGCodeProgram::SaveFileAs()
{
    // Both writers write to sFilename, so the new name must be in place before the save; this copy
    // brings the old one back if it fails.
    const QString before = sFilename;
    FileRequest request;
    request.title = LoadResString(987);
    request.fileName = FileHandling::FileNameOfPath(sFilename);
    // The proposed name is the present file name, else one made from the title, else the next free
    // default name.
    if (request.fileName.isEmpty())
        request.fileName = FileHandling::CleanFileName(FileHandling::FileNameOfPath(sTitle));
    if (request.fileName.isEmpty())
        request.fileName = documentHost().sNextName(LoadResString(525));
    request.folder = Trnx::values().LastUsedPath;
    request.filter = LoadResString(988);
    request.mustExist = false;
    request.confirmOverwrite = true;
    request.defaultExtension = QStringLiteral("mcp");
    // WriteProjectBlock puts the name of such a program into the project file, so the request
    // carries that file's code page.
    if (!OpenedFromOwnFile)
        request.nameCodePage = FileHandling::projectFileCodePage();
    shell().processEvents();
    const FileAnswer answer = askSaveFile(request);
    shell().processEvents();
    if (answer.fileName.isEmpty())
        return NotSaved;
    // Tested before sFilename and iFileVersion change, so an unknown format leaves the program as
    // it was.
    if (answer.filterIndex != 1 && answer.filterIndex != 2) {
        msgBox(LoadResString(367), MsgButtons::Ok, MsgIcon::Exclamation);
        return NotSaved;
    }
    sFilename = answer.fileName;
    // The numbers run crosswise: the first filter is version 2, the tagged format, and the second
    // is version 1, the older one.
    iFileVersion = qint16(answer.filterIndex == 1 ? 2 : 1);
    const bool saved = iFileVersion == 2 ? SaveData(false) : SaveDataV1();
    // The next dialog starts where a file was saved, never where a save failed.
    if (saved) {
        // Cutting the file name off the end keeps the separator: "C:/work/part.mcp" leaves
        // "C:/work/".
        Trnx::values().LastUsedPath
                = sFilename.left(sFilename.size() - FileHandling::FileNameOfPath(sFilename).size());
        m_file.written(sFilename, true);
    } else {
        sFilename = before;
    }
    return saved ? Saved : NotSaved;
}

qint16 clsGCodeProgram::ExportToFile(const QString &sDefaultDirectory)
{
    QString name = FileHandling::proposedExportName(GCodeNodeKey, sTitle, QStringLiteral("mcp"));
    if (name.isEmpty())
        name = documentHost().sNextName(LoadResString(525));
    QString folder = sDefaultDirectory == ExportMarker ? QString() : sDefaultDirectory;
    int filterIndex = 1;
    if (!FileHandling::bGetExportFileName(name, QStringLiteral("MCP"), LoadResString(988),
                                          filterIndex, folder))
        return 0;
    if (filterIndex != 1 && filterIndex != 2) {
        msgBox(LoadResString(367), MsgButtons::Ok, MsgIcon::Exclamation);
        return NotSaved;
    }
    // The two callbacks take no name: ExportData and ExportDataV1 both write to sFilename, which
    // is handed over here together with the version.
    const bool done = FileHandling::exportInChosenVersion(
            name, filterIndex, sFilename, iFileVersion, [this] { return ExportData(); },
            [this] { return ExportDataV1(); });
    // The program's file is now the one the user named; a plain save replaces it only in the
    // format it was written in.
    if (done)
        m_file.written(sFilename, true);
    return done ? Saved : NotSaved;
}

// Reads one program in the order writeCurrent wrote it. The fields are filled as the lines come,
// so a failure half way leaves the earlier ones already changed.
template<typename Lines>
bool clsGCodeProgram::readBlockBody(Lines &lines, const QString &routine, bool tellEarlyEnd)
{
    // Each failure is logged, but one from running past the end is shown only if tellEarlyEnd is
    // set.
    const auto failed = [&routine, tellEarlyEnd](const Error &error) {
        Trnx::LogEvent(routine + error.message);
        if (tellEarlyEnd || error.number != DocumentError::PastEnd)
            showLoadError(error);
        return false;
    };
    // Passes over "IdntMCP" and "Desc" without checking them.
    if (const Result<void> header = lines.skip(2); !header)
        return failed(header.error());
    for (;;) {
        const auto line = lines.next();
        if (!line)
            return failed(line.error());
        if (isTagLine(*line, "EDSC"))
            break;
        // The break goes between texts only: "A" and then "B" become two lines, while empty lines
        // ahead of the first text disappear.
        if (!sComment.isEmpty())
            sComment += CrLf;
        sComment += lineText(*line);
    }
    // These two lines are known by position, not by tag. Four characters are cut off, so
    // "TitlDemo" gives "Demo", and a shorter line is refused.
    for (QString *field : {&sTitle, &sMCType}) {
        const auto line = lines.next();
        if (!line)
            return failed(line.error());
        if (line->size() < 4)
            return failed(DocumentError::make(DocumentError::InvalidArgument));
        *field = lineText(*line).mid(4);
    }
    // The number on the "Prog" line is not used; nProgNo comes from the first source line, or is
    // -1 when that has none.
    if (const Result<void> prog = lines.skip(1); !prog)
        return failed(prog.error());
    // Must stand before storeSourceLines, which replaces these entries only if it stored something
    // and only ever appends to sCode.
    sGCodeTextLine = QStringList{QString(), QString()};
    sCode.clear();
    const auto first = lines.next();
    if (!first) {
        // A head complete to its "Prog" line is a program without lines, not a cut file.
        Trnx::LogEvent(routine + first.error().message);
        return false;
    }
    const QString current = lineText(*first).trimmed();
    nProgNo = numberAt7(current).value_or(-1);
    storeSourceLines(lines, current);
    return true;
}

// Stores the non-empty lines from `current` on, up to the block's end line or the end of the
// file; the source lines become exactly the stored ones (two empty entries when none). Each
// line is made into a text once, straight from the file's line.
template<typename Lines>
void clsGCodeProgram::storeSourceLines(Lines &lines, QString current)
{
    QStringList stored;
    const auto store = [this, &stored](QString line) {
        // sCode holds the same lines as the list, each closed by a null character.
        sCode += line;
        sCode += QChar(0);
        stored.append(std::move(line));
    };
    // Worked out before `current` is moved from, since the loop below still needs the answer.
    const bool ended = isTagLine(current, "FEOP");
    if (!current.isEmpty() && !ended)
        store(std::move(current));
    // The end line is consumed as well, so a caller reading a project goes on with the line after
    // it.
    while (!ended && !lines.atEnd()) {
        const auto line = *lines.next();
        if (isTagLine(line, "FEOP"))
            break;
        // Only the first line was trimmed: a later line made of blanks is not empty and is kept.
        if (!line.isEmpty())
            store(lineText(line));
    }
    if (!stored.isEmpty())
        sGCodeTextLine = std::move(stored);
}

template bool clsGCodeProgram::readBlockBody(DocumentLines &, const QString &, bool);
// loadFileV1IntoMemory calls this from another source file, while the template's body stands here;
// without the line that call could fail to link.
template void clsGCodeProgram::storeSourceLines(DocumentLines &, QString);

// Without a position sFName is the program's own file and is recorded in m_file; with one it holds
// the program as a block.
bool clsGCodeProgram::LoadFile(const QString &sFName, std::optional<int> lFilePosition)
{
    const QString routine = QStringLiteral("clsGCodeProgram.Loadfile ");
    const BusyCursor busy;
    // The block is read from the file the caller names, never from a copy of another file.
    const Result<DocumentLines> opened = DocumentLines::open(sFName);
    if (!opened) {
        Trnx::LogEvent(routine + opened.error().message);
        showLoadError(opened.error());
        return false;
    }
    DocumentLines lines = *opened;
    if (lFilePosition) {
        // The position is the number of lines ahead of the block's "FilP" line: 40 skips 41 lines,
        // so reading starts at "IdntMCP".
        if (const Result<void> skipped = lines.skip(*lFilePosition + 1); !skipped) {
            Trnx::LogEvent(routine + skipped.error().message);
            return false;
        }
    }
    if (!lFilePosition)
        m_file.read(sFName);
    // A file of its own that ends before its program is refused with a word: opened from the
    // File menu, it would otherwise open nothing and say nothing.
    return readBlockBody(lines, routine, !lFilePosition);
}

// Reads on from where the caller's reader stands and moves that reader, so blocks can be taken one
// after another.
bool clsGCodeProgram::LoadBlock(DocumentLines &lines)
{
    return readBlockBody(lines, QStringLiteral("clsGCodeProgram.Loadfile "));
}

bool clsGCodeProgram::LoadBlock(DocumentByteLines &lines)
{
    return readBlockBody(lines, QStringLiteral("clsGCodeProgram.Loadfile "));
}

// Searches for the tags, so extra lines before "Desc", "MCTy" and "Prog" do no harm. Unlike
// readBlockBody it keeps empty source lines and knows no end line.
bool clsGCodeProgram::ReadFileV2(const QString &fileName)
{
    const QString routine = QStringLiteral("clsGCodeProgram.ReadFileV2 ");
    const auto failed = [&routine](const Error &error) {
        Trnx::LogEvent(routine + error.message);
        showLoadError(error);
        return false;
    };
    sFilename = fileName;
    const BusyCursor busy;
    const Result<DocumentLines> opened = DocumentLines::open(fileName);
    if (!opened)
        return failed(opened.error());
    DocumentLines lines = *opened;
    if (const Result<QString> desc = readUntilTag(lines, "DESC"); !desc)
        return failed(desc.error());
    sComment.clear();
    for (;;) {
        const Result<QString> line = lines.next();
        if (!line)
            return failed(line.error());
        if (startsWithTag(*line, "EDSC"))
            break;
        // Empty lines are dropped and each kept line gets a break, so the comment ends with one,
        // which readBlockBody's does not.
        if (!line->isEmpty())
            sComment += *line + CrLf;
    }
    Result<QString> line = lines.next();
    if (!line)
        return failed(line.error());
    // The title may be missing: sTitle then keeps its value, and this same line is tested for
    // "MCTY" next.
    if (startsWithTag(*line, "TITL"))
        sTitle = line->mid(4);
    line = readUntilTag(lines, "MCTY", &line.value());
    if (!line)
        return failed(line.error());
    sMCType = line->mid(4);
    if (!DBLoaded)
        ReadRulesSilent();
    line = readUntilTag(lines, "PROG", &line.value());
    if (!line)
        return failed(line.error());
    const Result<QString> first = lines.next();
    if (!first)
        return failed(first.error());
    // "N000 P010" gives 10; a line without a number there gives 0, where readBlockBody gives -1.
    nProgNo = NumberRules::CInt(NumberRules::Val(first->mid(6, 3)).value_or(0)).value_or(0);
    QStringList source{*first};
    while (!lines.atEnd())
        source.append(*lines.next());
    sGCodeTextLine = source;
    sCode.clear();
    for (const QString &text : std::as_const(sGCodeTextLine))
        sCode += text + QChar(0);
    // With m_cancel set the result is false although the program's fields are already filled.
    return !m_cancel;
}

bool clsGCodeProgram::Loadf(const QString &fileName)
{
    const qint16 type = FileHandling::GetMCFileType(fileName);
    bool read = false;
    if (type == 2) {
        read = ReadFileV2(fileName);
    } else if (type == 12) {
        read = ReadFileV1(fileName);
    } else {
        if (Trnx::values().bShowMessages) {
            if (type < 0) {
                // A negative type is an error number with its sign turned: -7 asks for text 7. If
                // the file cannot be read now, that error is told instead.
                const Result<QByteArray> why = TextFile::readBytes(fileName);
                const QString text = why ? DocumentError::text(-type) : why.error().message;
                msgBox(text, MsgButtons::Ok, MsgIcon::Exclamation);
            } else {
                msgBox(u'\'' + fileName + QStringLiteral("' ") + LoadResString(612), MsgButtons::Ok,
                       MsgIcon::Information);
            }
        }
        return false;
    }
    if (!read)
        return false;
    const BusyCursor busy;
    // The result is that of the compile, so false can also mean a program that was read but did
    // not compile; its text stays loaded.
    const bool compiled = CompileWork(true, false, Trnx::values().currentUnitModel);
    if (!compiled && Trnx::values().bShowMessages)
        msgBox(LoadResString(670), MsgButtons::Ok, MsgIcon::Exclamation, sTitle);
    return compiled;
}

} // namespace velumo
