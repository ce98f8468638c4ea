#include "project/TextTable.h"

#include <algorithm>

namespace velumo {

TextTable::TextTable(int lastRow, int lastColumn)
    : m_lastColumn(std::max(lastColumn, 0))
{
    resizeRows(lastRow);
}

void TextTable::resizeRows(int lastRow)
{
    m_rows.resize(size_t(std::max(lastRow, 0)) + 1, std::vector<QString>(size_t(m_lastColumn) + 1));
}

void TextTable::resizeColumns(int lastColumn)
{
    m_lastColumn = std::max(lastColumn, 0);
    for (auto &row : m_rows)
        row.resize(size_t(m_lastColumn) + 1);
}

bool TextTable::contains(int row, int column) const
{
    return row >= 0 && row <= lastRow() && column >= 0 && column <= m_lastColumn;
}

QString TextTable::cell(int row, int column) const
{
    return contains(row, column) ? m_rows[size_t(row)][size_t(column)] : QString();
}

bool TextTable::setCell(int row, int column, const QString &text)
{
    if (!contains(row, column))
        return false;
    m_rows[size_t(row)][size_t(column)] = text;
    return true;
}

} // namespace velumo
