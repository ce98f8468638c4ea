// The older program file: "#", the next line number and the title, an empty line, then the
// compiled lines. It keeps no description, unit type or source lines.
#include "gcode/clsGCodeProgram.h"

#include "core/DocumentHost.h"
#include "core/DocumentLines.h"
#include "core/EventLog.h"
#include "core/ProgramValues.h"
#include "platform/NumberRules.h"
#include "platform/Prompts.h"
#include "platform/StringTable.h"
#include "platform/TextFile.h"

namespace velumo {

namespace {

// Writes and reads the older format, which holds compiled lines in place of the source. writeV1
// serves both SaveDataV1 and ExportDataV1 and compiles first, because the header number and the
// lines are taken afterwards. There are three ways back: loadFileV1 goes through showProgV1 and
// readies the window, loadFileV1IntoMemory fills the source lines through storeSourceLines, and
// ReadFileV1 takes each line as it is for Loadf to compile. The readers put an import note in
// sComment, as the file has no description.
const QString CrLf = QStringLiteral("\r\n");
// A longer title is cut when written, so it does not come back whole from the file.
constexpr int TitleChars = 32;

bool askFormatWarning()
{
    return msgBox(LoadResString(989) + CrLf + LoadResString(990) + CrLf + CrLf + LoadResString(991),
                  MsgButtons::YesNo, MsgIcon::Exclamation, LoadResString(992))
           == MsgAnswer::Yes;
}

// Reached only when the compile left CriticalFailure other than 0; an answer other than Yes leaves
// the file unwritten.
bool askIncompleteSave()
{
    return msgBox(LoadResString(993) + CrLf + LoadResString(994) + CrLf + CrLf + LoadResString(991),
                  MsgButtons::YesNo, MsgIcon::Question, LoadResString(992))
           == MsgAnswer::Yes;
}

QString importNote(const QString &fileName)
{
    return LoadResString(969) + CrLf + fileName;
}

} // namespace

// Both writers: warn, compile with the unit-type check, ask when the compile failed, then
// write the header and the compiled lines (the editor's compiled view for a save, the stored
// compiled lines for an export).
bool clsGCodeProgram::writeV1(const QString &routine, bool silent)
{
    // Asked ahead of the compile, so a refusal changes neither the file nor the compiled lines.
    if (!askFormatWarning())
        return false;
    CompileWork(silent, true, sMCType);
    // Without a model chosen nothing was compiled: the file is left as it is.
    if (fTypeRefused)
        return false;
    if (CriticalFailure != 0 && !askIncompleteSave())
        return false;
    DocumentHost &host = documentHost();
    if (silent) {
        host.setProjectProgress(0);
        host.setProjectProgressVisible(true);
    }
    TextFileWriter out(sFilename, TextFile::codePageFor(Trnx::values().sLanguageCode));
    // With nextLineValue() at 11 and the title "Demo" this writes "#012 Demo". The readers cut the
    // line at fixed places, so the padding to three digits matters.
    out.writeLine(u'#' + QString::number(nextLineValue() + 1).rightJustified(3, u'0') + u' '
                  + sTitle.left(TitleChars));
    // The readers skip one line after the header without looking at it.
    out.writeLine(u"");
    // A save with the window open writes the view's text in one piece; an export, or a save
    // without the window, goes line by line.
    if (!silent && IsMyFormShown()) {
        out.write(m_panes->compiledText());
    } else {
        const qsizetype last = vCompiledLines.size() - 1;
        for (qsizetype i = 0; i <= last; ++i) {
            out.writeLine(vCompiledLines[i]);
            // Three lines give 0, 50 and 100; the test keeps a single line from dividing by zero.
            if (silent)
                host.setProjectProgress(last == 0 ? 100 : int(100 * i / last));
        }
    }
    const Result<void> done = out.commit();
    // Comes before the error message, so the bar is hidden whether or not the write succeeded.
    if (silent)
        host.setProjectProgressVisible(false);
    if (!done) {
        Trnx::LogEvent(routine + done.error().message);
        msgBox(LoadResString(968) + CrLf + done.error().message, MsgButtons::Ok,
               MsgIcon::Exclamation);
        return false;
    }
    fDirty = false;
    // Only a save enters the file in the recent list; an export does not.
    if (!silent)
        host.addToMRUList(sFilename);
    return true;
}

bool clsGCodeProgram::SaveDataV1()
{
    return writeV1(QStringLiteral("clsGCodeProgram.SaveDataV1 "), false);
}

bool clsGCodeProgram::ExportDataV1()
{
    return writeV1(QStringLiteral("clsGCodeProgram.ExportDataV1 "), true);
}

bool clsGCodeProgram::LoadFileV1(const QString &fileName)
{
    m_file.read(fileName);
    return loadFileV1(fileName, DocumentLines::open(fileName));
}

// For lines the caller has already opened: m_file is not told of the file here, as the overload
// above does.
bool clsGCodeProgram::LoadFileV1(const QString &fileName, DocumentLines lines)
{
    return loadFileV1(fileName, lines);
}

bool clsGCodeProgram::loadFileV1(const QString &fileName, const Result<DocumentLines> &opened)
{
    // Set before the result of opening is tested, so the program bears the new name even when the
    // read fails.
    sFilename = fileName;
    // Whatever was read stays in the window, which opens ready for typing.
    const auto finish = [this](bool done) {
        if (IsMyFormShown())
            m_panes->setSourceCaret(0);
        ForceInsertMode();
        return done;
    };
    const auto failed = [&](const Error &error) {
        Trnx::LogEvent(QStringLiteral("clsGCodeProgram.LoadFileV1 ") + error.message);
        if (Trnx::values().bShowMessages)
            msgBox(LoadResString(986) + CrLf + error.message, MsgButtons::Ok, MsgIcon::Exclamation);
        return finish(false);
    };
    if (!opened)
        return failed(opened.error());
    DocumentLines lines = *opened;
    const Result<QString> first = lines.next();
    if (!first)
        return failed(first.error());
    // "#012 Demo" gives "Demo" with mid(5); under "JP" the title is the last five characters of
    // the line.
    sTitle = Trnx::values().currentUnitLanguage == QLatin1String("JP") ? first->right(5)
                                                                       : first->mid(5);
    if (sTitle.trimmed().isEmpty()) {
        if (Trnx::values().bShowMessages)
            msgBox(LoadResString(1708), MsgButtons::Ok, MsgIcon::Exclamation);
        sTitle = documentHost().sNextName(LoadResString(525));
    }
    // "#012 Demo" gives 12, and a header without a number gives 0.
    nProgNo = NumberRules::CInt(NumberRules::Val(first->mid(1, 3)).value_or(0)).value_or(0);
    if (const Result<void> second = lines.skip(1); !second)
        return failed(second.error());
    sComment = importNote(sFilename);
    // showProgV1 gets `opened`, not the `lines` from which the header was taken.
    return finish(showProgV1(opened));
}

bool clsGCodeProgram::LoadFileV1IntoMemory(const QString &fileName)
{
    const BusyCursor busy;
    m_file.read(fileName);
    return loadFileV1IntoMemory(DocumentLines::open(fileName));
}

bool clsGCodeProgram::LoadFileV1IntoMemory(DocumentLines lines)
{
    const BusyCursor busy;
    return loadFileV1IntoMemory(lines);
}

bool clsGCodeProgram::loadFileV1IntoMemory(const Result<DocumentLines> &opened)
{
    const auto failed = [](const Error &error) {
        Trnx::LogEvent(QStringLiteral("clsGCodeProgram.LoadfileV1IntoMemory ") + error.message);
        if (Trnx::values().bShowMessages)
            msgBox(LoadResString(986) + CrLf + error.message, MsgButtons::Ok, MsgIcon::Exclamation);
        return false;
    };
    if (!opened)
        return failed(opened.error());
    DocumentLines lines = *opened;
    const Result<QString> first = lines.next();
    if (!first)
        return failed(first.error());
    // The cut is one character earlier than in loadFileV1, so "#012 Demo" gives " Demo" with its
    // blank; writeCurrent trims it when saving.
    sTitle = first->mid(4);
    if (sTitle.trimmed().isEmpty()) {
        if (Trnx::values().bShowMessages)
            msgBox(LoadResString(1708), MsgButtons::Ok, MsgIcon::Exclamation);
        sTitle = documentHost().sNextName(LoadResString(525));
    }
    if (const Result<void> second = lines.skip(1); !second)
        return failed(second.error());
    // sFilename is not set on this way in, so the note names whatever file the program already
    // has; a caller sets it first.
    sComment = importNote(sFilename);
    // storeSourceLines leaves the list alone when it finds no line, so the two empty entries must
    // be in place before it.
    sGCodeTextLine = QStringList{QString(), QString()};
    const Result<QString> third = lines.next();
    if (!third)
        return failed(third.error());
    const QString number = third->mid(6, 3);
    nProgNo = -1;
    // Characters 7 to 9 of the first compiled line: "N000 P010" gives 10, and text that is no
    // number leaves -1.
    if (NumberRules::IsNumeric(number))
        nProgNo = NumberRules::CInt(NumberRules::ToDouble(number).value_or(-1)).value_or(-1);
    sCode.clear();
    storeSourceLines(lines, third->trimmed());
    return true;
}

bool clsGCodeProgram::ReadFileV1(const QString &fileName)
{
    const auto failed = [](const Error &error) {
        Trnx::LogEvent(QStringLiteral("clsGCodeProgram.ReadFileV1 ") + error.message);
        if (Trnx::values().bShowMessages)
            msgBox(LoadResString(986) + CrLf + error.message, MsgButtons::Ok, MsgIcon::Exclamation);
        return false;
    };
    sFilename = fileName;
    const BusyCursor busy;
    const Result<DocumentLines> opened = DocumentLines::open(fileName);
    if (!opened)
        return failed(opened.error());
    DocumentLines lines = *opened;
    const Result<QString> first = lines.next();
    if (!first)
        return failed(first.error());
    sTitle = first->mid(4);
    if (const Result<void> second = lines.skip(1); !second)
        return failed(second.error());
    sComment = importNote(sFilename);
    sCode.clear();
    // The file names no model, so the program takes the current one.
    sMCType = Trnx::values().currentUnitModel;
    if (!DBLoaded)
        ReadRulesSilent();
    QStringList source;
    while (!lines.atEnd())
        source.append(*lines.next());
    // A file without lines gives one empty entry, while sCode stays empty because it is built from
    // `source`.
    sGCodeTextLine = source.isEmpty() ? QStringList{QString()} : source;
    for (const QString &line : std::as_const(source))
        sCode += line + QChar(0);
    return true;
}

} // namespace velumo
