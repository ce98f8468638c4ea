/*
 * Reports each cell edit to the window: opening an editor sets the window's editing flag and
 * closing it clears the flag. Text typed in a line edit goes through the window's check in
 * between, and the model stores what that check returns.
 */
#include "positions/ui/PositionCellDelegate.h"

#include "positions/ui/frmPositions.h"

#include <QLineEdit>

PositionCellDelegate::PositionCellDelegate(frmPositions &window, QObject *parent)
    : QStyledItemDelegate(parent)
    , m_window(window)
{}

QWidget *PositionCellDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                                            const QModelIndex &index) const
{
    m_window.editStarted();
    return QStyledItemDelegate::createEditor(parent, option, index);
}

void PositionCellDelegate::setModelData(QWidget *editor, QAbstractItemModel *model,
                                        const QModelIndex &index) const
{
    auto *line = qobject_cast<QLineEdit *>(editor);
    if (!line) {
        QStyledItemDelegate::setModelData(editor, model, index);
        return;
    }
    // The model counts from 0 and the window from 1, so index (4, 0) is checked as row 5, column
    // 1. A refused entry comes back as the held text, which leaves the cell unchanged.
    const QString held = index.data(Qt::EditRole).toString();
    model->setData(index,
                   m_window.editFinished(index.row() + 1, index.column() + 1, line->text(), held),
                   Qt::EditRole);
}

void PositionCellDelegate::destroyEditor(QWidget *editor, const QModelIndex &index) const
{
    m_window.editClosed();
    QStyledItemDelegate::destroyEditor(editor, index);
}
