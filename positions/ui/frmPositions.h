#pragma once

#include "model/UnitDocuments.h"
#include "platform/DocumentWindow.h"
#include "platform/Shell.h"
#include "platform/ui/ChildWindowEvents.h"
#include "positions/PositionEntry.h"
#include "positions/PositionGrid.h"

#include <QMdiSubWindow>
#include <QPointer>
#include <QWidget>
#include <array>
#include <memory>
#include <optional>

class PositionTableModel;
class QFrame;
class QTableView;

namespace velumo {
class clsPosData;
}

// The editor window of one position data set: its 2000 positions in one table shown in two
// panes, one above the other, divided by a bar the user drags. While the window is open its
// table, not the set, holds the current values; the set reads and edits it as its grid.
class frmPositions : public QWidget,
                     public velumo::PositionGrid,
                     public velumo::FormEntry,
                     public velumo::PositionsForm,
                     public velumo::CaptionedForm,
                     public velumo::DocumentWindow
{
    Q_OBJECT

public:
    // The window becomes the set's grid. The table, when given, is what the window hands back
    // as the document its owner holds.
    explicit frmPositions(velumo::clsPosData &set,
                          std::shared_ptr<velumo::IPositionData> table = {},
                          QWidget *parent = nullptr);
    ~frmPositions() override;

    // Keeps a set that no unit or job owns (one opened from its own file) while the window
    // lives.
    void keepSet(std::shared_ptr<velumo::clsPosData> set) { m_ownSet = std::move(set); }
    // The set the window shows (pdData() answers the owner's document).
    velumo::clsPosData &set() const { return *m_set; }
    // The pane that last had the focus: 0 upper, 1 lower.
    int grdHasFocus = 1;
    bool Editing = false;
    int ForceTo = -2;

    // Fills the table from the set; false when a value could not be shown in the user's form.
    bool LoadGridValues();
    Q_INVOKABLE void LoadRes() override;
    // The caption: the owner's tree node text, ": " and the name, or the name alone.
    void DefaultName(const QString &name);
    void UndoAvailable(bool available);
    bool undoAvailable() const { return m_undoAvailable; }
    void OpenProps();
    static QString ValidPosition(const QString &text);
    // Commits a pending edit and lets the set take the table; false when the user cancelled
    // that (the window then stays open so the edits are not lost).
    bool Form_QueryUnload();

    QTableView *grid1(int pane) const { return m_panes.at(pane); }
    QFrame *posSplitter() const { return m_splitter; }
    PositionTableModel *table() const { return m_model; }
    // The key of the set's project tree node (as the tree wrote it into the owner's document).
    QString nodeKey() const;
    // Moves the bar as a drop at that height (pixels, in the window) moves it.
    void dropSplitterAt(int y);

    // PositionGrid
    bool isVisible() const override;
    QString cellText(int row, int column) const override;
    void setCellText(int row, int column, const QString &text) override;
    int focusedPane() const override { return grdHasFocus; }
    velumo::GridRange selection() const override;
    void setSelection(const velumo::GridRange &range) override;
    QList<velumo::GridRange> selectedRanges() const override;
    void copySelection() override;
    void pasteIntoSelection() override;
    void setForceTo(int pane) override { ForceTo = pane; }
    void setUndoAvailable(bool available) override { UndoAvailable(available); }
    QObject *dialogOwner() const override { return const_cast<frmPositions *>(this); }

    // FormEntry
    QString name() const override { return QStringLiteral("frmPositions"); }
    QString tag() const override { return m_tag; }
    QString caption() const override { return windowTitle(); }
    int handle() const override { return m_handle; }
    void activate() override;
    void close() override { velumo::ChildWindowEvents::closeWithFrame(*this); }
    void *document() const override { return m_set; }
    QString documentFileName() const override;

    // PositionsForm, CaptionedForm
    std::shared_ptr<velumo::IPositionData> pdData() const override { return m_table; }
    void setCaption(const QString &caption) override { setWindowTitle(caption); }

    // DocumentWindow: the File and Edit commands on the set.
    bool SaveFile() override;
    bool SaveFileAs() override;
    bool QueryClose() override { return Form_QueryUnload(); }
    void FilePrint() override;
    void OpenProperties() override { OpenProps(); }
    void Undo() override;
    void Copy() override;
    void Paste() override;
    void Clear() override;
    void SelectAll() override;
    void commitPendingEdit() override;

    // Called by the cell editor at the start and the end of an edit (row and column from 1);
    // `held` is the cell's text when the edit began, and the answer the text the cell takes.
    void editStarted();
    QString editFinished(int row, int column, const QString &text, const QString &held);
    void editClosed();
    // Whether the cell editor holds an entry the user cancelled the limit's question about: the
    // table does not have it yet, so nothing may take the table until it is settled.
    bool holdsUnsettledEntry() const override { return m_unsettledEntry; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    // The window's design size: a frame in the window area opens at it (the panes are placed by
    // hand, so without it the frame would open as a bare title bar).
    QSize sizeHint() const override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void layOut();
    void resizeSplitter();
    void paneFocused(int pane);
    bool paneKey(int pane, QKeyEvent *key);
    void SetUndoMenu();
    void takeUndoSnapshot();
    // Tells or asks the user about a refused entry. Cancel to the question keeps what the cell
    // held; for a command waiting on the entry (resume) it gives the entry back to the cell's
    // editor.
    void settleRefusedEntry(bool resume = false);
    void resumeEntry(int row, const QString &typed);
    void enterPressed(QTableView &pane);
    void Form_Unload();
    int paneOf(const QObject *watched) const;
    QTableView *focusedView() const { return m_panes.at(grdHasFocus); }

    velumo::clsPosData *m_set;
    PositionTableModel *m_model;
    std::array<QTableView *, 2> m_panes{};
    QFrame *m_splitter;
    std::shared_ptr<velumo::IPositionData> m_table;
    std::shared_ptr<velumo::clsPosData> m_ownSet;
    QString m_tag;
    int m_handle;
    int m_splitterTop = 0;
    // The window-area frame whose minimising is watched.
    QPointer<QMdiSubWindow> m_frame;
    bool m_splitterReset = false;
    bool m_dragging = false;
    // A typed value the cell did not take, until the user has been told or asked about it.
    struct RefusedEntry
    {
        int row;
        QString typed;
        PositionEntry::TypedValue value;
    };
    std::optional<RefusedEntry> m_refusedEntry;
    bool m_unsettledEntry = false;
    bool m_undoAvailable = false;
    bool m_shown = false;
    bool m_unloaded = false;
};
