// Filling the editor window's source pane from the program, and the window's own steps that
// the program starts.
#include "gcode/clsGCodeProgram.h"

#include "core/DocumentLines.h"
#include "core/EventLog.h"
#include "core/ProgramValues.h"
#include "platform/Prompts.h"
#include "platform/StringTable.h"

#include <QScopedValueRollback>

#include <algorithm>

namespace velumo {

namespace {

const QString CrLf = QStringLiteral("\r\n");

} // namespace

void clsGCodeProgram::fillSource(const QStringList &lines)
{
    QString text;
    for (const QString &line : lines)
        text += line + CrLf;
    // The pane colours the lines itself, as they come into view, so a long program opens at
    // once.
    if (Trnx::values().ColourFlag)
        m_panes->setColouredSource(text);
    else
        m_panes->setSourceText(text);
}

void clsGCodeProgram::LoadProg(int unused)
{
    (void)unused;
    if (!IsMyFormShown())
        return;
    const BusyCursor busy;
    const QScopedValueRollback filling(m_fillingPanes, true);
    m_panes->setSourceText(QString());
    ReadRules();
    // A source line of its own carries the CR LF of a last line kept without a break.
    QStringList lines;
    lines.reserve(sGCodeTextLine.size());
    for (QString line : std::as_const(sGCodeTextLine)) {
        if (line.endsWith(CrLf))
            line.chop(2);
        lines.append(line);
    }
    // A program without text (a new one holds one empty line) leaves the pane empty: a line
    // break of its own would put what the user types after an empty first line.
    if (std::any_of(lines.cbegin(), lines.cend(), [](const QString &l) { return !l.isEmpty(); }))
        fillSource(lines);
    m_panes->setSourceCaret(0);
    fDirty = false;
}

bool clsGCodeProgram::LoadProgV1()
{
    if (!IsMyFormShown())
        return false;
    return showProgV1(DocumentLines::open(sFilename));
}

bool clsGCodeProgram::showProgV1(const Result<DocumentLines> &opened)
{
    if (!IsMyFormShown())
        return false;
    const BusyCursor busy;
    const QScopedValueRollback filling(m_fillingPanes, true);
    m_panes->setSourceText(QString());
    if (!DBLoaded)
        ReadRules();
    const auto failed = [](const Error &error) {
        Trnx::LogEvent(QStringLiteral("clsGCodeProgram.LoadProg ") + error.message);
        if (Trnx::values().bShowMessages)
            msgBox(LoadResString(986) + CrLf + error.message, MsgButtons::Ok, MsgIcon::Exclamation);
        return false;
    };
    if (!opened)
        return failed(opened.error());
    DocumentLines source = *opened;
    if (const Result<void> heading = source.skip(2); !heading)
        return failed(heading.error());
    QStringList lines;
    while (!source.atEnd())
        lines.append(*source.next());
    fillSource(lines);
    // The program holds the lines the window shows from the start, as after any other load.
    StripRichTextCRLFintoArray(m_panes->sourceText(), CrLf);
    fDirty = false;
    return true;
}

void clsGCodeProgram::LoadProg2()
{
    if (!IsMyFormShown())
        return;
    m_panes->setSourceText(QString());
    if (!DBLoaded)
        ReadRules();
    fillSource({sTitle});
}

void clsGCodeProgram::CloseMyForm()
{
    if (IsMyFormShown())
        m_panes->closeWindow();
}

void clsGCodeProgram::ForceInsertMode()
{
    if (IsMyFormShown())
        m_panes->forceInsertMode();
}

} // namespace velumo
