#include "positions/ui/frmPositions.h"

#include "core/DocumentHost.h"
#include "core/GeneralCode.h"
#include "core/OwnFileQuestion.h"
#include "core/ProjectFlags.h"
#include "core/modLocales.h"
#include "platform/Help.h"
#include "platform/HelpTopics.h"
#include "platform/Prompts.h"
#include "platform/StringTable.h"
#include "platform/Twips.h"
#include "platform/menubar/MenuBarModel.h"
#include "platform/menubar/MenuTool.h"
#include "platform/ui/ChildWindowEvents.h"
#include "positions/PositionEntry.h"
#include "positions/clsPosData.h"
#include "positions/ui/PositionCellDelegate.h"
#include "positions/ui/PositionPane.h"
#include "positions/ui/PositionTableModel.h"
#include "positions/ui/frmPosProps.h"

#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QFrame>
#include <QHeaderView>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QTimer>

namespace {

constexpr int ValueWidthTwips = 1600;
constexpr int RowHeadingTwips = 1000;
constexpr int LabelMarginTwips = 281;
constexpr int SplitterTwips = 105;
constexpr int NotANumberString = 1866;
const QSize DesignSizeTwips(5865, 3480);

int nextHandle()
{
    static int last = 0;
    return ++last;
}

int splitterHeight()
{
    return velumo::Twips::toPixels(SplitterTwips);
}

velumo::GridRange rangeOf(const QItemSelectionRange &range)
{
    return {range.top() + 1, range.left() + 1, range.bottom() + 1, range.right() + 1};
}

} // namespace

frmPositions::frmPositions(velumo::clsPosData &set, std::shared_ptr<velumo::IPositionData> table,
                           QWidget *parent)
    : QWidget(parent)
    , m_set(&set)
    , m_model(new PositionTableModel(this))
    , m_splitter(new QFrame(this))
    , m_table(std::move(table))
    , m_handle(nextHandle())
{
    setObjectName(QStringLiteral("frmPositions"));
    setProperty(velumo::HelpContextIdProperty, velumo::HelpTopics::PositionEditor);
    resize(velumo::Twips::toPixels(DesignSizeTwips));
    Trnx::projectFlags().g_bChildJustLoaded = true;
    m_set->setGrid(this);
    for (int pane = 0; pane < 2; ++pane) {
        auto *view = new PositionPane(*m_model, this);
        view->setObjectName(QStringLiteral("grid1_%1").arg(pane));
        view->setItemDelegate(new PositionCellDelegate(*this, view));
        view->installEventFilter(this);
        view->viewport()->installEventFilter(this);
        view->viewport()->setMouseTracking(true);
        connect(view, &QTableView::clicked, view,
                [view](const QModelIndex &index) { view->edit(index); });
        connect(view, &PositionPane::enterPressed, this, [this, view] { enterPressed(*view); });
        m_panes[pane] = view;
    }
    m_splitter->setObjectName(QStringLiteral("posSplitter"));
    m_splitter->setFrameShape(QFrame::Box);
    m_splitter->setAutoFillBackground(true);
    m_splitter->setStyleSheet(QStringLiteral("background-color: #404040"));
    m_splitter->setCursor(Qt::SizeVerCursor);
    m_splitter->installEventFilter(this);
    m_splitter->setMouseTracking(true);
    setMouseTracking(true);

    LoadRes();
    m_tag = QString::number(GeneralCode::NextWindowId());
    grdHasFocus = 1;
    m_splitterTop = 0;
    layOut();
    if (!LoadGridValues()) {
        ForceTo = 0;
        return;
    }
    for (QTableView *view : m_panes) {
        view->setColumnWidth(0, velumo::Twips::toPixels(ValueWidthTwips));
        view->verticalHeader()->setFixedWidth(velumo::Twips::toPixels(RowHeadingTwips));
        view->setCurrentIndex(m_model->index(0, 0));
    }
    m_splitterReset = false;
    ForceTo = -2;
}

frmPositions::~frmPositions()
{
    Form_Unload();
    // The panes and their cell editors go while the window is whole, since they report to it.
    m_splitter->removeEventFilter(this);
    for (QTableView *&view : m_panes) {
        QTableView *pane = std::exchange(view, nullptr);
        pane->removeEventFilter(this);
        pane->viewport()->removeEventFilter(this);
        delete pane;
    }
}

bool frmPositions::LoadGridValues()
{
    QString separator;
    bool converting = modLocales::GetDecimalSeparator(separator);
    std::vector<std::array<QString, 2>> cells(PositionTableModel::Rows);
    bool complete = true;
    for (int row = 0; row < PositionTableModel::Rows; ++row) {
        QString value = m_set->Posvalue(row).trimmed();
        if (!value.isEmpty() && converting)
            converting = modLocales::DotToLocaleDecimal(value, separator);
        cells[row] = {value, m_set->PosLabelValue(row).trimmed()};
        if (!converting && !value.isEmpty()) {
            complete = false;
            cells.resize(row + 1);
            break;
        }
    }
    m_model->setAll(cells);
    return complete;
}

void frmPositions::LoadRes()
{
    m_model->setHeadings(velumo::LoadResString(961), velumo::LoadResString(962),
                         velumo::LoadResString(963));
}

QString frmPositions::nodeKey() const
{
    return m_table ? m_table->PosDataNodeKey : m_set->PosDataNodeKey;
}

void frmPositions::DefaultName(const QString &name)
{
    const std::optional<QString> owner = velumo::documentHost().parentNodeText(nodeKey());
    setWindowTitle(owner && !owner->isEmpty() ? *owner + QStringLiteral(": ") + name : name);
}

void frmPositions::UndoAvailable(bool available)
{
    m_undoAvailable = available;
    SetUndoMenu();
}

void frmPositions::SetUndoMenu()
{
    if (velumo::MenuBarModel *bar = velumo::shell().menuBar()) {
        if (velumo::MenuTool *undo = bar->tool(QStringLiteral("MenuEditUndo")))
            undo->setEnabled(m_undoAvailable);
    }
}

void frmPositions::OpenProps()
{
    frmPosProps dialog(*this);
    dialog.exec();
    activate();
}

QString frmPositions::ValidPosition(const QString &text)
{
    return PositionEntry::ValidPosition(text);
}

void frmPositions::editStarted()
{
    Editing = true;
}

QString frmPositions::editFinished(int row, int column, const QString &text, const QString &held)
{
    m_set->Dirty(true);
    Editing = false;
    // A cell opened and left untouched keeps what it holds: an uploaded or read value may have
    // more decimals or digits than a typed one, a read label more characters.
    if (text == held)
        return held;
    QString taken;
    if (column == 1) {
        const PositionEntry::TypedValue typed = PositionEntry::finishTypedValue(text);
        if (typed.outcome != PositionEntry::TypedValue::Outcome::Taken) {
            // The user is told or asked once the cell's editor has closed; a message box over
            // an open editor would end its edit a second time.
            m_refusedEntry = RefusedEntry{row, text, typed};
            QTimer::singleShot(0, this, [this] { settleRefusedEntry(); });
            return held;
        }
        taken = typed.cellText;
    } else {
        taken = PositionEntry::finishLabelEdit(text);
    }
    if (taken != held)
        takeUndoSnapshot();
    return taken;
}

void frmPositions::takeUndoSnapshot()
{
    // The table as it was before this change: a cell opened and left as it was takes none, so
    // the change before it stays the one Undo takes back.
    m_set->CopyCurrent();
    UndoAvailable(true);
}

void frmPositions::settleRefusedEntry(bool resume)
{
    const std::optional<RefusedEntry> refused = std::exchange(m_refusedEntry, std::nullopt);
    if (!refused)
        return;
    using Outcome = PositionEntry::TypedValue::Outcome;
    if (refused->value.outcome == Outcome::NotANumber) {
        QString separator;
        modLocales::GetDecimalSeparator(separator);
        velumo::msgBox(velumo::LoadResString(NotANumberString).arg(refused->typed, separator),
                       velumo::MsgButtons::Ok, velumo::MsgIcon::Exclamation);
        return;
    }
    // Above the limit: the question the set asks of such a cell when it takes the table. Yes
    // stores 0, No the number as typed. Cancel keeps what the cell held; when a command (a
    // save) ended the entry, Cancel also stops the command and gives the entry back.
    const velumo::MsgAnswer answer = velumo::msgBox(
            PositionEntry::magnitudeQuestion(refused->row - 1, refused->value.cellText),
            velumo::MsgButtons::YesNoCancel, velumo::MsgIcon::Exclamation);
    if (answer == velumo::MsgAnswer::Cancel) {
        if (resume)
            resumeEntry(refused->row, refused->typed);
        return;
    }
    takeUndoSnapshot();
    m_model->setText(refused->row, 1,
                     answer == velumo::MsgAnswer::Yes ? QStringLiteral("0")
                                                      : refused->value.cellText);
}

void frmPositions::resumeEntry(int row, const QString &typed)
{
    // The cell's editor opens again with what was typed and keeps the focus: until the user
    // settles it, the table is not taken (holdsUnsettledEntry), so no save goes on without it.
    QTableView *view = focusedView();
    const QModelIndex index = m_model->index(row - 1, 0);
    view->setCurrentIndex(index);
    view->setFocus(Qt::OtherFocusReason);
    view->edit(index);
    auto *line = qobject_cast<QLineEdit *>(view->indexWidget(index));
    if (!line)
        return;
    line->setText(typed);
    line->setFocus(Qt::OtherFocusReason);
    m_unsettledEntry = true;
}

void frmPositions::editClosed()
{
    Editing = false;
    m_unsettledEntry = false;
}

void frmPositions::enterPressed(QTableView &pane)
{
    // Enter moves to the row below, as in a spreadsheet, so that a column of values is typed
    // one after the other; an entry the cell refused keeps its row for the user to type again.
    if (m_refusedEntry)
        return;
    const QModelIndex current = pane.currentIndex();
    if (!current.isValid() || current.row() + 1 >= PositionTableModel::Rows)
        return;
    pane.setCurrentIndex(m_model->index(current.row() + 1, current.column()));
}

bool frmPositions::isVisible() const
{
    return m_shown && !m_unloaded;
}

QString frmPositions::cellText(int row, int column) const
{
    return m_model->text(row, column);
}

void frmPositions::setCellText(int row, int column, const QString &text)
{
    m_model->setText(row, column, text);
}

velumo::GridRange frmPositions::selection() const
{
    const QList<velumo::GridRange> ranges = selectedRanges();
    return ranges.isEmpty() ? velumo::GridRange{} : ranges.first();
}

QList<velumo::GridRange> frmPositions::selectedRanges() const
{
    QList<velumo::GridRange> ranges;
    for (const QItemSelectionRange &range : focusedView()->selectionModel()->selection())
        ranges.append(rangeOf(range));
    if (ranges.isEmpty()) {
        const QModelIndex current = focusedView()->currentIndex();
        const int row = current.isValid() ? current.row() + 1 : 1;
        const int column = current.isValid() ? current.column() + 1 : 1;
        ranges.append({row, column, row, column});
    }
    return ranges;
}

void frmPositions::setSelection(const velumo::GridRange &range)
{
    const int lastRow = PositionTableModel::Rows - 1;
    const QModelIndex first = m_model->index(std::clamp(range.startRow - 1, 0, lastRow),
                                             std::clamp(range.startColumn - 1, 0, 1));
    const QModelIndex last = m_model->index(std::clamp(range.endRow - 1, 0, lastRow),
                                            std::clamp(range.endColumn - 1, 0, 1));
    QItemSelectionModel *model = focusedView()->selectionModel();
    model->setCurrentIndex(first, QItemSelectionModel::NoUpdate);
    model->select(QItemSelection(first, last), QItemSelectionModel::ClearAndSelect);
}

void frmPositions::copySelection()
{
    const velumo::GridRange range = selection();
    QStringList lines;
    for (int row = range.startRow; row <= range.endRow; ++row) {
        QStringList cells;
        for (int column = range.startColumn; column <= range.endColumn; ++column)
            cells.append(m_model->text(row, column));
        lines.append(cells.join(u'\t'));
    }
    QApplication::clipboard()->setText(lines.join(u'\n') + u'\n');
}

void frmPositions::pasteIntoSelection()
{
    QString text = QApplication::clipboard()->text();
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    // The line break that ends the last line starts no further row.
    if (text.endsWith(u'\n'))
        text.chop(1);
    if (text.isEmpty())
        return;
    const velumo::GridRange at = selection();
    const QStringList lines = text.split(u'\n');
    // Rows past the table and columns past the label are not pasted.
    const int lastRow
            = std::min<int>(at.startRow + int(lines.size()) - 1, PositionTableModel::Rows);
    int lastColumn = at.startColumn;
    for (int row = at.startRow; row <= lastRow; ++row) {
        const QStringList cells = lines[row - at.startRow].split(u'\t');
        for (int i = 0; i < cells.size() && at.startColumn + i <= 2; ++i) {
            const int column = at.startColumn + i;
            m_model->setText(row, column,
                             column == 2 ? PositionEntry::finishLabelEdit(cells[i]) : cells[i]);
            lastColumn = std::max(lastColumn, column);
        }
    }
    setSelection({at.startRow, at.startColumn, lastRow, lastColumn});
}

void frmPositions::activate()
{
    QWidget *frame = parentWidget() ? parentWidget() : this;
    frame->raise();
    frame->activateWindow();
    focusedView()->setFocus();
}

QString frmPositions::documentFileName() const
{
    return m_set->sFilename;
}

void frmPositions::dropSplitterAt(int y)
{
    m_splitterTop = std::max(0, y);
    if (m_splitterTop + splitterHeight() > height())
        m_splitterTop = height() - splitterHeight();
    layOut();
}

void frmPositions::resizeSplitter()
{
    if (m_splitterReset) {
        m_splitterTop = 0;
        m_splitterReset = false;
    }
    if (height() < splitterHeight())
        m_splitterReset = true;
    if (m_splitterTop + splitterHeight() > height())
        m_splitterTop = height() - splitterHeight();
    layOut();
}

void frmPositions::layOut()
{
    const int w = width();
    const int h = height();
    const int bar = splitterHeight();
    m_panes[0]->setGeometry(0, 0, w, std::max(0, m_splitterTop));
    m_splitter->setGeometry(0, m_splitterTop, w, bar);
    m_panes[1]->setGeometry(0, m_splitterTop + bar, w, std::max(0, h - (m_splitterTop + bar)));
    const int label
            = w - velumo::Twips::toPixels(ValueWidthTwips + RowHeadingTwips + LabelMarginTwips);
    for (QTableView *view : m_panes)
        view->setColumnWidth(1, std::max(0, label));
}

QSize frmPositions::sizeHint() const
{
    return velumo::Twips::toPixels(DesignSizeTwips);
}

void frmPositions::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    resizeSplitter();
}

void frmPositions::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    m_shown = true;
    // A minimised child window puts the bar back to the top when it is restored. The frame
    // is watched once (a lambda cannot be connected uniquely: Qt refuses such a connection).
    if (auto *frame = qobject_cast<QMdiSubWindow *>(parentWidget()); frame && frame != m_frame) {
        m_frame = frame;
        connect(frame, &QMdiSubWindow::windowStateChanged, this,
                [this](Qt::WindowStates, Qt::WindowStates now) {
                    if (now & Qt::WindowMinimized)
                        m_splitterReset = true;
                    else if (m_splitterReset)
                        resizeSplitter(); // restored at its old size: no resize comes
                });
    }
}

void frmPositions::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange && (windowState() & Qt::WindowMinimized))
        m_splitterReset = true;
}

int frmPositions::paneOf(const QObject *watched) const
{
    for (int pane = 0; pane < 2; ++pane) {
        if (m_panes[pane] && (watched == m_panes[pane] || watched == m_panes[pane]->viewport()))
            return pane;
    }
    return -1;
}

void frmPositions::mouseMoveEvent(QMouseEvent *event)
{
    velumo::ChildWindowEvents::resetSizingPointer();
    QWidget::mouseMoveEvent(event);
}

bool frmPositions::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseMove && (watched == m_splitter || paneOf(watched) >= 0))
        velumo::ChildWindowEvents::resetSizingPointer();
    if (watched == m_splitter) {
        if (event->type() == QEvent::MouseButtonPress) {
            m_dragging = true;
            return true;
        }
        if (event->type() == QEvent::MouseButtonRelease && m_dragging) {
            m_dragging = false;
            const auto *mouse = static_cast<QMouseEvent *>(event);
            dropSplitterAt(m_splitter->mapTo(this, mouse->position().toPoint()).y());
            return true;
        }
        return false;
    }
    const int pane = paneOf(watched);
    if (pane < 0)
        return QWidget::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::FocusIn:
        if (watched == m_panes[pane])
            paneFocused(pane);
        break;
    case QEvent::KeyPress:
        if (watched == m_panes[pane] && paneKey(pane, static_cast<QKeyEvent *>(event)))
            return true;
        break;
    case QEvent::MouseButtonPress:
        activate();
        if (static_cast<QMouseEvent *>(event)->button() == Qt::RightButton) {
            GeneralCode::ShowEditPopup();
            return true;
        }
        break;
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

void frmPositions::paneFocused(int pane)
{
    // After the main window removed a tree node, the focus belongs to the tree.
    if (velumo::ChildWindowEvents::giveFocusBackToTree(*this,
                                                       Trnx::projectFlags().g_nTreeFocusReturn))
        return;
    if (ForceTo == -2) {
        ForceTo = 0;
        return;
    }
    velumo::shell().SetMenus(3);
    SetUndoMenu();
    grdHasFocus = pane;
}

bool frmPositions::paneKey(int pane, QKeyEvent *key)
{
    // A key of one of the menu bar's tools is the tool's, before the grid sees it (Ctrl keys
    // reach the main window's shortcuts before this).
    const Qt::KeyboardModifiers shift = key->modifiers() & ~Qt::KeypadModifier;
    if (velumo::MenuBarModel *bar = velumo::shell().menuBar();
        bar && bar->processShortcut(QKeySequence(QKeyCombination(shift, Qt::Key(key->key())))))
        return true;
    grdHasFocus = pane;
    if (key->key() == Qt::Key_F9 && shift == Qt::NoModifier) {
        const int bar = splitterHeight();
        if (pane == 1 && m_splitterTop > 0)
            m_panes[0]->setFocus();
        else if (pane == 0 && m_splitterTop + bar < height())
            m_panes[1]->setFocus();
        return true;
    }
    if (key->key() == Qt::Key_F4 && shift == Qt::ControlModifier) {
        QWidget *frame = qobject_cast<QMdiSubWindow *>(parentWidget()) ? parentWidget() : this;
        frame->close();
        return true;
    }
    return false;
}

bool frmPositions::SaveFile()
{
    commitPendingEdit();
    return !m_unsettledEntry && m_set->SaveFile();
}

bool frmPositions::SaveFileAs()
{
    commitPendingEdit();
    return !m_unsettledEntry && m_set->SaveFileAs();
}

void frmPositions::FilePrint()
{
    commitPendingEdit();
    m_set->FilePrint();
}

void frmPositions::Undo()
{
    commitPendingEdit();
    m_set->Undo();
}

void frmPositions::Copy()
{
    commitPendingEdit();
    m_set->copy();
}

void frmPositions::Paste()
{
    commitPendingEdit();
    m_set->paste();
}

void frmPositions::Clear()
{
    commitPendingEdit();
    m_set->Clear();
}

void frmPositions::SelectAll()
{
    commitPendingEdit();
    m_set->SelectAll();
}

void frmPositions::commitPendingEdit()
{
    // An entry given back after a cancelled question waits for the user, not for the next
    // step of the same command.
    if (m_unsettledEntry)
        return;
    // Leaving the cell ends its edit, so the table holds what the user typed; an entry it did
    // not take is settled with the user before the command goes on.
    QTableView *view = focusedView();
    const QModelIndex current = view->currentIndex();
    if (Editing && current.isValid()) {
        QItemSelectionModel *selection = view->selectionModel();
        selection->setCurrentIndex(m_model->index(current.row(), current.column() == 0 ? 1 : 0),
                                   QItemSelectionModel::NoUpdate);
        selection->setCurrentIndex(current, QItemSelectionModel::NoUpdate);
    }
    settleRefusedEntry(true);
}

bool frmPositions::Form_QueryUnload()
{
    commitPendingEdit();
    if (Trnx::projectFlags().g_bClosingForExit)
        return true;
    // The set takes the table, which clears its changed flag.
    const bool changed = m_set->isDirty();
    if (!m_set->QuerySave())
        return false;
    // A table opened from its own file is kept by nothing but that file.
    if (!m_ownSet || !changed)
        return true;
    bool saved = false;
    const bool mayClose
            = velumo::mayCloseOwnFile(m_set->sFilename, [&] { return saved = SaveFile(); });
    // Not on disk: should the window stay open after all (Cancel here or later), its next
    // close asks again.
    if (!saved)
        m_set->Dirty(true);
    return mayClose;
}

void frmPositions::closeEvent(QCloseEvent *event)
{
    if (!Form_QueryUnload()) {
        event->ignore();
        return;
    }
    QWidget::closeEvent(event);
    Form_Unload();
}

void frmPositions::Form_Unload()
{
    if (m_unloaded)
        return;
    m_unloaded = true;
    m_set->IsMyFormShown = false;
    if (m_set->grid() == this)
        m_set->setGrid(nullptr);
    const std::vector<velumo::FormEntry *> loaded = velumo::shell().forms();
    const bool last = loaded.empty() || (loaded.size() == 1 && loaded.front() == this);
    if (last)
        velumo::shell().SetMenus(velumo::shell().projectShown() ? 0 : 6);
}
