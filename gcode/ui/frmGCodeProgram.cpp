/*
 * Runs the editor window of one G-code program: a source pane with an errors pane below it, and a
 * compiled page behind the second tab. Typing goes from the source pane through takeShownText into
 * the shared document, which is given this window as its panes and can write back through the text
 * setters. One event filter on the panes steers the menus, Undo, the reference card and the fly-by
 * help. Closing runs from closeEvent through QueryClose to handBack, which returns the text and
 * detaches the document once only.
 */
#include "gcode/ui/frmGCodeProgram.h"

#include "core/GeneralCode.h"
#include "core/OwnFileQuestion.h"
#include "core/ProgramValues.h"
#include "core/ProjectFlags.h"
#include "gcode/CueCardLink.h"
#include "gcode/clsGCodeProgram.h"
#include "gcode/ui/ProgramSourceEdit.h"
#include "platform/Help.h"
#include "platform/HelpTopics.h"
#include "platform/StringTable.h"
#include "platform/Twips.h"
#include "platform/menubar/MenuBarModel.h"
#include "platform/menubar/MenuTool.h"
#include "platform/ui/ChildWindowEvents.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFocusEvent>
#include <QFontDatabase>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QTabBar>
#include <QTextEdit>
#include <QTimer>

namespace velumo {

namespace {

// Layout, in twips.
constexpr int kTabHeight = 350;
// Covers the gap, the errors pane and the tabs with 15 to spare. At the design height of 5505 the
// source pane is 4205 high, the errors pane runs from 4215 to 5140 and the tabs start at 5155.
constexpr int kSourceMargin = 1300; // the source pane keeps the rest above errors and tabs
constexpr int kErrorsGap = 10;
constexpr int kErrorsHeight = 925;
// The tab height plus 25, so at a height of 5505 the compiled page ends at 5130, above the tabs at
// 5155.
constexpr int kCompiledMargin = 375;
constexpr int kCompiledMinimum = 500;
// The bytes read blue, green, red from the high end: no blue, full green and full red.
constexpr quint32 kFlyByBackground = 0x0000FFFF; // yellow
const QSize kDesignSize(6210, 5505);             // twips

// Replaces only whole CR LF pairs; a lone CR stays in the text.
QString toLf(const QString &text)
{
    QString out = text;
    out.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return out;
}

// Expects bare LF breaks, as Qt's toPlainText gives them. Text that already had CR LF would come
// out with CR CR LF.
QString toCrlf(QString text)
{
    return text.replace(u'\n', QStringLiteral("\r\n"));
}

} // namespace

frmGCodeProgram::frmGCodeProgram(std::shared_ptr<clsGCodeProgram> document,
                                 std::shared_ptr<IGCodeProgram> item, QWidget *parent)
    : QWidget(parent)
    , m_document(std::move(document))
    , m_item(std::move(item))
    , m_panesSeam(QStringLiteral("frmGCodeProgram::panes"),
                  [this] { return m_document->panes() == this; })
    , m_hostSeam(QStringLiteral("frmGCodeProgram::host"),
                 [this] { return m_document->host() != nullptr; })
{
    setObjectName(QStringLiteral("frmGCodeProgram"));
    setProperty(velumo::HelpContextIdProperty, velumo::HelpTopics::ProgramEditor);
    // An accepted close also deletes the window, so a plain pointer to it must not be kept past
    // that.
    setAttribute(Qt::WA_DeleteOnClose);
    // The focus moves that a new window causes leave the project tree's menus alone.
    Trnx::projectFlags().g_bChildJustLoaded = true;
    fSkipDummyFocus = true;
    resize(Twips::toPixels(kDesignSize));
    m_handle = GeneralCode::NextWindowId();
    // The tag starts with a space: handle 7 gives " 7".
    m_tag = u' ' + QString::number(m_handle);

    rtfSource = new ProgramSourceEdit(this);
    rtfErrors = new QTextEdit(this);
    rtfErrors->setObjectName(QStringLiteral("rtfErrors"));
    // The user may type into the errors pane: the word "Rules" there makes the next compile list
    // the checker's rules. What is typed stays plain text and never touches the program.
    rtfErrors->setAcceptRichText(false);
    txtCompiled = new QPlainTextEdit(this);
    txtCompiled->setObjectName(QStringLiteral("txtCompiled"));
    txtCompiled->setReadOnly(true);
    txtCompiled->setLineWrapMode(QPlainTextEdit::NoWrap);
    txtCompiled->hide();
    tabSelector = new QTabBar(this);
    tabSelector->setObjectName(QStringLiteral("tabSelector"));
    // The order matters: tabChanged takes index 0 as the source page and any other as the compiled
    // page. The tabs are added before currentChanged is connected, so the first one does not call
    // tabChanged on a half-built window.
    tabSelector->addTab(QString());
    tabSelector->addTab(QString());
    FlyByHelp = new QLabel(this);
    FlyByHelp->setObjectName(QStringLiteral("FlyByHelp"));
    FlyByHelp->setWordWrap(true);
    FlyByHelp->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    FlyByHelp->setAutoFillBackground(true);
    FlyByHelp->resize(Twips::toPixels(FlyBySize));
    FlyByHelp->hide();
    kTimer = new QTimer(this);
    kTimer->setObjectName(QStringLiteral("kTimer"));
    TxtDummy = new QLineEdit(this);
    TxtDummy->setObjectName(QStringLiteral("TxtDummy"));
    TxtDummy->setGeometry(Twips::toPixels(QRect(5400, 3360, 615, 285)));
    // At the design size this field lies within the source pane's area, so lowering it hides it
    // while it can still take the focus.
    TxtDummy->lower();
    applyFontsAndColours();

    rtfSource->setColourer([this](const QString &line) -> std::optional<ColouredLine> {
        // The checker's line state belongs to a running pass: the line waits.
        if (m_document->fCompiling)
            return std::nullopt;
        // ColourPatch is asked for the same line straight after HighlightLine; keep the two
        // together and in this order.
        m_document->HighlightLine(line);
        return m_document->ColourPatch(line);
    });
    // The casts give the list a single element type, which the loop needs.
    for (QWidget *w : {static_cast<QWidget *>(rtfSource), static_cast<QWidget *>(rtfErrors),
                       static_cast<QWidget *>(txtCompiled), static_cast<QWidget *>(tabSelector),
                       static_cast<QWidget *>(FlyByHelp), static_cast<QWidget *>(TxtDummy)})
        w->installEventFilter(this);
    // Mouse moves over every pane reach the filter (the sizing pointer is reset there).
    for (QWidget *w : {rtfSource->viewport(), rtfErrors->viewport(), txtCompiled->viewport(),
                       static_cast<QWidget *>(tabSelector)}) {
        // A scroll area gets its mouse events at the viewport but its keys and focus at the edit
        // itself, so both are filtered. The tab bar is in both lists; installing the same filter
        // twice does not make it run twice.
        w->installEventFilter(this);
        // Without tracking, moves are reported only while a button is held down.
        w->setMouseTracking(true);
    }
    setMouseTracking(true);
    connect(rtfSource, &QPlainTextEdit::textChanged, this, &frmGCodeProgram::takeShownText);
    // Edit > Undo follows the typing while the menus serve this window.
    connect(rtfSource, &QPlainTextEdit::undoAvailable, this, [this] {
        if (!m_toolRunning && rtfSource->hasFocus() && Trnx::values().nMenuContext == 1)
            setUndoTool();
    });
    connect(tabSelector, &QTabBar::currentChanged, this, &frmGCodeProgram::tabChanged);
    connect(kTimer, &QTimer::timeout, this, &frmGCodeProgram::flyByTick);

    LoadRes();
    // Done after the panes exist, since from here on the document can reach them through this
    // window.
    m_document->setPanes(this);
    if (MenuBarModel *bar = shell().menuBar())
        if (MenuTool *undo = bar->tool(QStringLiteral("EditMenu"), QStringLiteral("MenuEditUndo")))
            undo->setEnabled(false);
    RePaint();
}

frmGCodeProgram::~frmGCodeProgram()
{
    // Covers a window destroyed without a close; after a close it does nothing. The child panes
    // are still alive here, as the QWidget base deletes them later, so the text can still be read.
    handBack();
}

void frmGCodeProgram::applyFontsAndColours()
{
    QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    rtfSource->setFont(fixed);
    // Changes the local font only after the source pane has taken its copy, so that pane keeps the
    // system size.
    fixed.setPointSizeF(8.25);
    txtCompiled->setFont(fixed);
    QPalette box = FlyByHelp->palette();
    box.setColor(QPalette::Window, Twips::colourFromBgr(kFlyByBackground));
    box.setColor(QPalette::WindowText, Qt::black);
    FlyByHelp->setPalette(box);
}

void frmGCodeProgram::LoadRes()
{
    tabSelector->setTabText(0, LoadResString(984));
    tabSelector->setTabText(1, LoadResString(985));
}

void frmGCodeProgram::DefaultName(const QString &name, const QString &parentText)
{
    // Parent "Press" and name "Main" give "Press: Main"; with an empty parent the name stands
    // alone.
    setCaption(parentText.isEmpty() ? name : parentText + QStringLiteral(": ") + name);
}

void frmGCodeProgram::setCaption(const QString &caption)
{
    setWindowTitle(caption);
}

QString frmGCodeProgram::documentFileName() const
{
    return m_document->sFilename;
}

void frmGCodeProgram::activate()
{
    // Inside an MDI area the frame around this widget has to come forward; raising the widget
    // alone only reorders it within that frame.
    if (auto *sub = qobject_cast<QMdiSubWindow *>(parentWidget()))
        sub->raise();
    raise();
    activateWindow();
    rtfSource->setFocus();
}

// --- layout and pages ---

QSize frmGCodeProgram::sizeHint() const
{
    return Twips::toPixels(kDesignSize);
}

void frmGCodeProgram::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    RePaint();
}

void frmGCodeProgram::RePaint()
{
    const int w = Twips::fromPixels(width());
    const int h = Twips::fromPixels(height());
    // Too small a window keeps the panes' last heights.
    if (h > kSourceMargin || m_sourceHeight == 0)
        m_sourceHeight = qMax(0, h - kSourceMargin);
    // The limit lies above the margin, so a window 450 high keeps the page's earlier height and
    // does not squeeze it to 75. A stored height of 0 means no layout has set one yet.
    if (h > kCompiledMinimum || m_compiledHeight == 0)
        m_compiledHeight = qMax(0, h - kCompiledMargin);
    tabSelector->setGeometry(Twips::toPixels(QRect(0, h - kTabHeight, w, kTabHeight)));
    rtfSource->setGeometry(Twips::toPixels(QRect(0, 0, w, m_sourceHeight)));
    rtfErrors->setGeometry(
            Twips::toPixels(QRect(0, m_sourceHeight + kErrorsGap, w, kErrorsHeight)));
    txtCompiled->setGeometry(Twips::toPixels(QRect(0, 0, w, m_compiledHeight)));
}

void frmGCodeProgram::tabChanged(int index)
{
    const bool compiled = index != 0;
    // The fly-by box belongs to the source page and would otherwise stay on top of the compiled
    // text.
    if (compiled && fFlyByShown)
        HideFlyBy();
    txtCompiled->setVisible(compiled);
    rtfSource->setVisible(!compiled);
    rtfErrors->setVisible(!compiled);
    RePaint();
}

void frmGCodeProgram::showCompiled()
{
    // The tab change signal does the switching through tabChanged; if the page is already shown,
    // nothing happens.
    tabSelector->setCurrentIndex(1);
}

// --- focus, menus and the card ---

void frmGCodeProgram::Housekeeping()
{
    // After the main window removed a tree node, the focus belongs to the tree.
    if (velumo::ChildWindowEvents::giveFocusBackToTree(*this,
                                                       Trnx::projectFlags().g_nTreeFocusReturn))
        return;
    // The menus are switched only when another context is active. Undo is set in either case,
    // because the menu tool is shared and may still show another window's state.
    if (Trnx::values().nMenuContext != 1)
        shell().SetMenus(1);
    setUndoTool();
}

void frmGCodeProgram::setUndoTool()
{
    if (MenuBarModel *bar = shell().menuBar())
        if (MenuTool *undo = bar->tool(QStringLiteral("EditMenu"), QStringLiteral("MenuEditUndo")))
            undo->setEnabled(canUndo());
}

// Ctrl+Z and Ctrl+Y that the main window's shortcuts left to the pane: the window's undo, which
// also sets Edit > Undo, and the pane's redo.
bool frmGCodeProgram::undoKey(const QKeyEvent &key)
{
    // The match is exact, so Ctrl+Shift+Z is not taken. A true result makes the filter swallow the
    // key, which keeps the pane from undoing a second time by itself.
    if (key.modifiers() != Qt::ControlModifier)
        return false;
    if (key.key() == Qt::Key_Z)
        Undo();
    else if (key.key() == Qt::Key_Y)
        Redo();
    else
        return false;
    return true;
}

void frmGCodeProgram::SetCueCard()
{
    // The card is left alone when none is there or when it already shows this program's model.
    CueCardLink *card = cueCard();
    if (card && Trnx::values().CueCardLoaded == 1 && card->shownModel() != m_document->sMCType)
        card->showModel(m_document->sMCType);
}

bool frmGCodeProgram::eventFilter(QObject *watched, QEvent *event)
{
    const bool source = watched == rtfSource || watched == rtfSource->viewport();
    switch (event->type()) {
    case QEvent::FocusIn:
        if (watched == FlyByHelp) {
            rtfSource->setFocus();
            break;
        }
        if (watched == TxtDummy) {
            // The constructor sets the flag, so the first focus this field gets is ignored and
            // later ones do the usual housekeeping.
            if (fSkipDummyFocus)
                fSkipDummyFocus = false;
            else
                Housekeeping();
            break;
        }
        Housekeeping();
        SetCueCard();
        if (source)
            sourceGotFocus();
        break;
    case QEvent::FocusOut:
        if (source) {
            FlyByHelp->hide();
            // Stopped together with hiding the box, so that no later tick acts for a pane that
            // lost the focus.
            kTimer->stop();
        }
        break;
    case QEvent::KeyPress:
        if (closeKey(*static_cast<QKeyEvent *>(event)))
            return true;
        // Remembers that the key went down here, so that a release whose press went to another
        // window can be told apart.
        if (source)
            m_keyDownInSource = true;
        if (watched == rtfSource) {
            // Reset on each key that reaches the source pane, apart from Ctrl+F4, which has
            // returned already.
            m_document->SearchFlag = 0;
            if (undoKey(*static_cast<QKeyEvent *>(event)))
                return true;
        }
        break;
    case QEvent::KeyRelease:
        if (source) {
            auto *key = static_cast<QKeyEvent *>(event);
            sourceKeyReleased(key->key(), key->modifiers());
            // Cleared only after sourceKeyReleased has read it. The releases that auto-repeat
            // produces while a key is held keep it set.
            m_keyDownInSource = m_keyDownInSource && key->isAutoRepeat();
        }
        break;
    case QEvent::MouseButtonPress:
        if (source || watched == tabSelector) {
            raise();
            // Runs before the popup, so the menus already belong to this window when the band
            // opens.
            Housekeeping();
            if (watched == tabSelector)
                SetCueCard();
            auto *mouse = static_cast<QMouseEvent *>(event);
            if (source && mouse->button() == Qt::RightButton) {
                if (MenuBarModel *bar = shell().menuBar()) {
                    const QPoint at = mouse->globalPosition().toPoint();
                    bar->PopupMenu(QStringLiteral("GCodeMenu"), at.x(), at.y());
                }
                // The press is swallowed, so the pane does not handle the right click itself.
                return true;
            }
        }
        break;
    case QEvent::MouseButtonRelease:
        if (source && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
            if (Trnx::values().nMenuContext != 1)
                shell().SetMenus(1);
            flyByRestart();
        }
        break;
    case QEvent::MouseMove:
        if (watched == FlyByHelp)
            break;
        if (source) {
            // The event's own position may be relative to the viewport. Going through global
            // coordinates gives window coordinates, the same as mouseMoveEvent stores.
            const QPoint at
                    = mapFromGlobal(static_cast<QMouseEvent *>(event)->globalPosition().toPoint());
            nMouseX = Twips::fromPixels(at.x());
            nMouseY = Twips::fromPixels(at.y());
        }
        velumo::ChildWindowEvents::resetSizingPointer();
        break;
    case QEvent::ContextMenu:
        return source; // the menu bar's band pops up instead
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

void frmGCodeProgram::mouseMoveEvent(QMouseEvent *event)
{
    // Serves the parts of the window that no pane covers, such as the gap above the errors pane.
    nMouseX = Twips::fromPixels(int(event->position().x()));
    nMouseY = Twips::fromPixels(int(event->position().y()));
    velumo::ChildWindowEvents::resetSizingPointer();
    QWidget::mouseMoveEvent(event);
}

// Ctrl+F4 closes the window when it is pressed: at its release Ctrl may be let go already, and
// the release reaches whichever window comes to the front, which must stay.
bool frmGCodeProgram::closeKey(const QKeyEvent &key)
{
    if (key.key() != Qt::Key_F4 || key.modifiers() != Qt::ControlModifier)
        return false;
    // The close may be refused in closeEvent; the key counts as handled all the same.
    close();
    return true;
}

void frmGCodeProgram::keyPressEvent(QKeyEvent *event)
{
    // Reached when the window itself has the focus or a pane passes a key up; Ctrl+F4 pressed in a
    // filtered pane was taken before.
    if (!closeKey(*event))
        QWidget::keyPressEvent(event);
}

void frmGCodeProgram::sourceKeyReleased(int key, Qt::KeyboardModifiers modifiers)
{
    if (key == Qt::Key_V && modifiers == Qt::ControlModifier)
        Housekeeping();
    // Letting go of a modifier alone neither handles a line break nor restarts the fly-by timing.
    if (key == Qt::Key_Control || key == Qt::Key_Shift || key == Qt::Key_Alt)
        return;
    // A caret at 0 has no character before it to look at.
    if ((key == Qt::Key_Return || key == Qt::Key_Enter) && rtfSource->selStart() > 0) {
        const int caret = rtfSource->selStart();
        // The caret is used as an index into the CR LF text: after "G1" and Enter it stands at 4
        // and the LF is found at 3. Enter that left no break before the caret skips both calls.
        if (sourceText().at(caret - 1) == u'\n') {
            FixCR();
            DoCR();
        }
    }
    // The Enter that closed a dialog, for example, may be released over this pane; without its
    // press here it does not count.
    if (m_keyDownInSource)
        flyByRestart();
}

// --- closing ---

void frmGCodeProgram::Form_QueryUnload()
{
    // Nothing is asked: the project's save check covers the program.
    m_document->QuerySave();
}

bool frmGCodeProgram::QueryClose()
{
    // Runs on every path, before the dirty flag is read. The question below comes only for a
    // changed program with its own file, outside the program's exit.
    Form_QueryUnload();
    // At the exit every window has been asked already; then the windows only close.
    if (!m_ownFile || !m_document->fDirty || Trnx::projectFlags().g_bClosingForExit)
        return true;
    return mayCloseOwnFile(m_document->sFilename, [this] { return SaveFile(); });
}

void frmGCodeProgram::closeEvent(QCloseEvent *event)
{
    // A refusal leaves before anything is torn down, so the window goes on working. Once the text
    // is handed back there is nothing left to ask.
    if (!m_handedBack && !QueryClose()) {
        event->ignore();
        return;
    }
    kTimer->stop();
    handBack();
    // The last child window leaves the menus to the project tree, or to no window at all.
    const std::vector<FormEntry *> loaded = shell().forms();
    // This window may or may not still be in the list, as handBack has just announced the
    // unloading; both cases count as the last one.
    const bool onlyOne = loaded.empty() || (loaded.size() == 1 && loaded.front() == this);
    if (onlyOne)
        shell().SetMenus(shell().projectShown() ? 0 : 6);
    event->accept();
}

void frmGCodeProgram::handBack()
{
    if (m_handedBack)
        return;
    // Set before the calls below, so that a nested call returns at once and takeShownText ignores
    // changes from now on.
    m_handedBack = true;
    // The text goes back into the program, which the project holds; then the program no
    // longer has a window.
    if (m_item)
        m_item->UpdateMyGCodeClass();
    // Goes to the document even when there is no item, and while the source pane can still be
    // read.
    m_document->StripRichTextCRLFintoArray(sourceText(), QStringLiteral("\r\n"));
    m_open = false;
    // Another window may have become the document's panes meanwhile; its link must stay.
    if (m_document->panes() == this)
        m_document->setPanes(nullptr);
    // Comes last, so listeners find the text returned and the document detached.
    emit unloaded();
}

void frmGCodeProgram::takeShownText()
{
    if (m_handedBack)
        return;
    // The textChanged signal also comes for pure formatting, such as colouring. Comparing the
    // plain text keeps that from reaching the document as an edit.
    QString shown = rtfSource->toPlainText();
    if (shown == m_shownText)
        return;
    // Stored before the document is told, so a nested signal with the same text ends at the
    // comparison.
    m_shownText = std::move(shown);
    m_document->takeEditorText(sourceText());
}

// --- panes ---

QString frmGCodeProgram::sourceText() const
{
    return rtfSource->crlfText();
}

void frmGCodeProgram::setSourceText(const QString &text)
{
    rtfSource->setCrlfText(text, false);
}

void frmGCodeProgram::setSourceLines(const QList<ColouredLine> &lines)
{
    QString text;
    // Only the text of each line is used, not its colours. Every line gets a break, the last one
    // too: "G0" and "M5" become "G0", CR LF, "M5", CR LF.
    for (const ColouredLine &line : lines)
        text += line.text + QStringLiteral("\r\n");
    setColouredSource(text);
}

void frmGCodeProgram::setColouredSource(const QString &text)
{
    rtfSource->setCrlfText(text, Trnx::values().ColourFlag);
}

void frmGCodeProgram::setSourceCaret(int position)
{
    rtfSource->setSelection(position, 0);
}

void frmGCodeProgram::forceInsertMode()
{
    rtfSource->setOverwriteMode(false);
}

QString frmGCodeProgram::compiledText() const
{
    return toCrlf(txtCompiled->toPlainText());
}

void frmGCodeProgram::setCompiledText(const QString &text)
{
    txtCompiled->setPlainText(toLf(text));
}

void frmGCodeProgram::setCompiledCaret(int position)
{
    const QString text = compiledText();
    // The position counts a break as two characters, the Qt document as one. In "G0", CR LF, "M5"
    // position 4 is the start of "M5"; one break lies before it, so the cursor goes to 3.
    const int breaks = int(text.left(position).count(QStringLiteral("\r\n")));
    QTextCursor cursor = txtCompiled->textCursor();
    // The document's count includes a closing paragraph mark, so the last valid position is one
    // less. Positions outside the text end up at its start or end.
    cursor.setPosition(qBound(0, position - breaks, txtCompiled->document()->characterCount() - 1));
    txtCompiled->setTextCursor(cursor);
}

QString frmGCodeProgram::errorsText() const
{
    return toCrlf(rtfErrors->toPlainText());
}

void frmGCodeProgram::setErrorsText(const QString &text)
{
    setTextOf(rtfErrors, text);
}

void frmGCodeProgram::setTextOf(QTextEdit *pane, const QString &text)
{
    pane->setPlainText(toLf(text));
}

void frmGCodeProgram::colourErrors(quint32 bgr)
{
    // A separate cursor does the work, so the user's caret and selection in the pane stay as they
    // are. Merging changes the text colour and keeps other formatting.
    QTextCursor cursor(rtfErrors->document());
    cursor.select(QTextCursor::Document);
    QTextCharFormat format;
    format.setForeground(Twips::colourFromBgr(bgr));
    cursor.mergeCharFormat(format);
}

QVariant frmGCodeProgram::saveErrors() const
{
    // HTML keeps the colours that plain text would lose; restoreErrors expects this same form.
    return rtfErrors->toHtml();
}

void frmGCodeProgram::restoreErrors(const QVariant &content)
{
    rtfErrors->setHtml(content.toString());
}

} // namespace velumo
