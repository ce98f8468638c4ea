// The program editor's line services, editing commands and fly-by help.
#include "gcode/EditorText.h"
#include "gcode/clsGCodeProgram.h"
#include "gcode/ui/ProgramSourceEdit.h"
#include "gcode/ui/frmGCodeFind.h"
#include "gcode/ui/frmGCodeProgram.h"
#include "gcode/ui/frmProgProps.h"

#include "core/ProgramValues.h"
#include "platform/StringTable.h"
#include "platform/Twips.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QScopedValueRollback>
#include <QTabBar>
#include <QTextEdit>
#include <QTimer>
#include <algorithm>

namespace velumo {

namespace {

constexpr quint32 kReportRed = 0x000000FF;
constexpr int kFlyByShowMs = 4000;
const QPoint kFlyByOffset(100, 300); // twips right and below the caret

} // namespace

// --- lines ---

QString frmGCodeProgram::GetCurrLine()
{
    const EditorText::CaretLine line = EditorText::currentLine(sourceText(), rtfSource->selStart());
    if (line.nthLine)
        m_document->nthLine = *line.nthLine;
    return line.text;
}

void frmGCodeProgram::FixCR()
{
    // The line just ended is coloured again when colouring is on; what follows is typed plain.
    if (!Trnx::values().ColourFlag || rtfSource->selStart() == 0)
        return;
    const int line = rtfSource->textCursor().blockNumber() - 1;
    if (line >= 0)
        rtfSource->recolourLine(line);
}

void frmGCodeProgram::DoCR()
{
    if (m_document->SearchFlag) {
        m_document->SearchFlag = 0; // the Enter that confirmed Find Next
        return;
    }
    if (!Trnx::values().AutoLineFlag)
        return;
    const QString line = EditorText::endedLine(sourceText(), rtfSource->selStart());
    bool reported = false;
    if (line.size() >= 2) {
        if (line.size() >= EditorText::kLongLine) {
            setErrorsText(LoadResString(1013) + QStringLiteral("\r\n") + line);
            colourErrors(kReportRed);
            reported = true;
        } else if (!m_document->fCompiling) {
            // A running pass owns the checker's line state: no number meanwhile.
            const qint16 n = m_document->HasLineNo(line);
            if (n != -1)
                rtfSource->insertWithLastChange(EditorText::nextLineNumber(n));
        }
    }
    m_document->CriticalFailure = 0;
    if (!reported)
        setErrorsText(QString());
}

// --- editing commands ---

void frmGCodeProgram::Cut()
{
    QApplication::clipboard()->setText(rtfSource->selectedCrlfText());
    rtfSource->replaceSelection(QString());
    Housekeeping();
}

void frmGCodeProgram::copy()
{
    QApplication::clipboard()->setText(rtfSource->selectedCrlfText());
}

void frmGCodeProgram::paste()
{
    rtfSource->replaceSelection(QApplication::clipboard()->text());
    Housekeeping();
}

void frmGCodeProgram::Undo()
{
    // The pane's own history takes back the last change alone: a cut or paste, what was typed,
    // the numbers added, a renumbering; what was typed after a paste stays for an undo of its
    // own, and a redo brings back whatever an undo took.
    rtfSource->undo();
    setUndoTool();
}

void frmGCodeProgram::Redo()
{
    rtfSource->redo();
}

bool frmGCodeProgram::canUndo() const
{
    return rtfSource->document()->isUndoAvailable();
}

void frmGCodeProgram::Clear()
{
    if (!rtfSource->selectedCrlfText().isEmpty()) {
        Cut();
        return;
    }
    const int start = rtfSource->selStart();
    rtfSource->setSelection(start, 1);
    if (rtfSource->selLength() != 1)
        rtfSource->setSelection(start, 2);
    rtfSource->replaceSelection(QString());
}

void frmGCodeProgram::SelectAll()
{
    rtfSource->setSelection(0, 65535);
}

void frmGCodeProgram::OpenFind()
{
    Trnx::ProgramValues &values = Trnx::values();
    frmGCodeFind find(this);
    find.txtSearchText->setText(rtfSource->selectedCrlfText());
    m_document->SearchFlag = 0;
    if (rtfSource->selLength() > 0)
        rtfSource->setSelection(rtfSource->selStart() + 1, 0);
    const frmGCodeFind::Choice choice = find.ask();
    if (choice != frmGCodeFind::Choice::Closed) {
        values.FindText = find.txtSearchText->text();
        values.fMatchCase = find.chkCase->isChecked();
        m_document->SearchFlag = choice == frmGCodeFind::Choice::FindNext ? 1 : 0;
        QApplication::processEvents();
    }
    if (m_document->SearchFlag) {
        const std::optional<EditorText::Selection> found = EditorText::findNext(
                sourceText(), rtfSource->selStart(), values.FindText, values.fMatchCase);
        if (found)
            rtfSource->setSelection(found->start, found->length);
    }
    (tabSelector->currentIndex() != 0 ? static_cast<QWidget *>(txtCompiled)
                                      : static_cast<QWidget *>(rtfSource))
            ->setFocus();
}

void frmGCodeProgram::OpenProperties()
{
    frmProgProps props(*m_document, this);
    props.exec();
    setFocus();
}

bool frmGCodeProgram::SaveFile()
{
    return m_document->SaveFile() == 6;
}

bool frmGCodeProgram::SaveFileAs()
{
    return m_document->SaveFileAs() == 6;
}

void frmGCodeProgram::Compile()
{
    const QScopedValueRollback running(m_toolRunning, true);
    m_document->Compile();
}

void frmGCodeProgram::ReNumber()
{
    const QScopedValueRollback running(m_toolRunning, true);
    rtfSource->beginEdit();
    m_document->ReNumber();
    rtfSource->endEdit();
}

void frmGCodeProgram::FilePrint2()
{
    (void)m_document->FilePrint2();
}

// --- fly-by help ---

void frmGCodeProgram::sourceGotFocus()
{
    const int delay = Trnx::values().HelpDelay;
    if (!kTimer->isActive() && delay > 0) {
        kTimer->setInterval(delay);
        kTimer->start();
    }
}

void frmGCodeProgram::flyByRestart()
{
    kTimer->stop();
    fFlyByDone = 0;
    HideFlyBy();
}

void frmGCodeProgram::HideFlyBy()
{
    FlyByHelp->hide();
    fFlyByShown = false;
    const int delay = Trnx::values().HelpDelay;
    if (delay > 0) {
        kTimer->setInterval(delay);
        kTimer->start();
    }
}

void frmGCodeProgram::flyByTick()
{
    if (fFlyByShown) {
        HideFlyBy();
    } else if (fFlyByDone == 0) {
        ShowFlyBy2();
        fFlyByDone = 1;
    }
}

void frmGCodeProgram::ShowFlyBy2()
{
    if (m_document->fCompiling || !Trnx::values().FlyByFlag)
        return;
    const QRect caret = rtfSource->cursorRect();
    showFlyByAt(rtfSource->geometry().topLeft() + caret.topLeft() + Twips::toPixels(kFlyByOffset));
}

void frmGCodeProgram::ShowFlyBy()
{
    if (!Trnx::values().FlyByFlag)
        return;
    showFlyByAt(Twips::toPixels(QPoint(nMouseX, nMouseY)));
}

void frmGCodeProgram::showFlyByAt(QPoint at)
{
    kTimer->stop();
    FlyByHelp->setText(m_document->ContextHelp(GetCurrLine()));
    // As wide as its layout makes it where the window has the room, and as tall as its text
    // then needs; moved left and up as far as it must to lie wholly inside the window.
    const QSize least = Twips::toPixels(FlyBySize);
    const int width = std::min(least.width(), this->width());
    const int height = std::max(least.height(), FlyByHelp->heightForWidth(width));
    QRect box(at, QSize(width, height));
    box.moveRight(std::min(box.right(), this->width() - 1));
    box.moveBottom(std::min(box.bottom(), this->height() - 1));
    box.moveLeft(std::max(box.left(), 0));
    box.moveTop(std::max(box.top(), 0));
    FlyByHelp->setGeometry(box);
    FlyByHelp->raise();
    FlyByHelp->show();
    fFlyByShown = true;
    kTimer->setInterval(kFlyByShowMs);
    kTimer->start();
}

} // namespace velumo
