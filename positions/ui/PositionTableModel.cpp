/*
 * Stores the texts that both panes show, so a change made in one pane appears in the other. Views
 * use Qt's indexes from 0, while text and setText count from 1. Single writes go through setText,
 * which signals only real changes; setAll replaces the whole table in one reset.
 */
#include "positions/ui/PositionTableModel.h"

PositionTableModel::PositionTableModel(QObject *parent)
    : QAbstractTableModel(parent)
    , m_cells(Rows)
{}

int PositionTableModel::rowCount(const QModelIndex &parent) const
{
    // A valid parent is a cell, and cells of a flat table have no children.
    return parent.isValid() ? 0 : Rows;
}

int PositionTableModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : 2;
}

QVariant PositionTableModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole))
        return {};
    return m_cells[index.row()][index.column()];
}

bool PositionTableModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (!index.isValid() || role != Qt::EditRole)
        return false;
    setText(index.row() + 1, index.column() + 1, value.toString());
    return true;
}

Qt::ItemFlags PositionTableModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable;
}

QVariant PositionTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return {};
    // The heading is the section counted from 0: row 1 of setText shows 0, and row 2000 shows
    // 1999.
    if (orientation == Qt::Vertical)
        return QString::number(section);
    return section == 0 ? m_valueHeading : m_labelHeading;
}

QString PositionTableModel::text(int row, int column) const
{
    if (row < 1 || row > Rows || column < 1 || column > 2)
        return {};
    return m_cells[row - 1][column - 1];
}

void PositionTableModel::setText(int row, int column, const QString &text)
{
    if (row < 1 || row > Rows || column < 1 || column > 2)
        return;
    QString &cell = m_cells[row - 1][column - 1];
    // QString treats null and empty as equal, so nullness is compared as well: an empty text
    // written over a null one still counts as a change.
    if (cell == text && cell.isNull() == text.isNull())
        return;
    cell = text;
    const QModelIndex changed = index(row - 1, column - 1);
    emit dataChanged(changed, changed, {Qt::DisplayRole, Qt::EditRole});
}

void PositionTableModel::setAll(const std::vector<std::array<QString, 2>> &cells)
{
    beginResetModel();
    // A shorter list blanks the remaining rows: given 10 rows, rows 11 to 2000 become empty.
    // Surplus rows are ignored.
    for (int row = 0; row < Rows; ++row)
        m_cells[row] = row < int(cells.size()) ? cells[row] : std::array<QString, 2>{};
    endResetModel();
}

void PositionTableModel::setHeadings(const QString &corner, const QString &value,
                                     const QString &label)
{
    m_corner = corner;
    m_valueHeading = value;
    m_labelHeading = label;
    // The signal names the two columns, but the panes also repaint their corner on it, so the
    // corner text must be set before.
    emit headerDataChanged(Qt::Horizontal, 0, 1);
}
