#pragma once

#include <QList>
#include <QString>

class QObject;

namespace velumo {

// A block of cells of the grid, rows and columns counted from 1.
struct GridRange
{
    int startRow = 1;
    int startColumn = 1;
    int endRow = 1;
    int endColumn = 1;
};

// The position editor's grid as the position data set reads and edits it: 2000 rows (1 to
// 2000, row r holds position r - 1), column 1 the value and column 2 the label, as the user
// sees them, shown in two panes of which one has the focus. The editor window implements it;
// the set never sees a widget.
class PositionGrid
{
public:
    virtual ~PositionGrid() = default;
    virtual bool isVisible() const = 0;
    virtual QString cellText(int row, int column) const = 0;
    // An entry still being settled with the user, which the cells do not hold yet: the table
    // is not taken while there is one.
    virtual bool holdsUnsettledEntry() const { return false; }

    // The editing side, used by the Edit commands. The defaults suit a grid that is only read.
    virtual void setCellText(int row, int column, const QString &text)
    {
        (void)row, (void)column, (void)text;
    }
    // The pane that last had the focus: 0 upper, 1 lower.
    virtual int focusedPane() const { return 1; }
    // The focused pane's selection (its first range) and all its selected ranges.
    virtual GridRange selection() const { return {}; }
    virtual void setSelection(const GridRange &range) { (void)range; }
    virtual QList<GridRange> selectedRanges() const { return {selection()}; }
    // The focused pane's clipboard copy of its selection, and its paste of the clipboard at its
    // selection (the pasted block becomes the selection).
    virtual void copySelection() {}
    virtual void pasteIntoSelection() {}
    // The window's ForceTo and UndoAvailable.
    virtual void setForceTo(int pane) { (void)pane; }
    virtual void setUndoAvailable(bool available) { (void)available; }
    // The window, as the owner of dialogs shown over it.
    virtual QObject *dialogOwner() const { return nullptr; }
};

} // namespace velumo
