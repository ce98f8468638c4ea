#pragma once

#include <QStyledItemDelegate>

class frmPositions;

// The cell editor of the position panes: it tells the window when an edit starts, and hands
// the edited text to the window's end-of-edit check before the table takes it.
class PositionCellDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    PositionCellDelegate(frmPositions &window, QObject *parent);

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                          const QModelIndex &index) const override;
    void setModelData(QWidget *editor, QAbstractItemModel *model,
                      const QModelIndex &index) const override;
    void destroyEditor(QWidget *editor, const QModelIndex &index) const override;

private:
    frmPositions &m_window;
};
