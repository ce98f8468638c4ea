/*
 * Keeps the rows as separate vectors of equal width, with one bounds check, contains(), behind
 * both reading and storing.
 */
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
    // The argument is the last index, not a count: 3 gives four rows, -2 gives one.
    const size_t rows = size_t(std::max(lastRow, 0)) + 1;
    const size_t kept = m_rows.size();
    m_rows.resize(rows);
    // New rows get their cells in place, not as copies of a row made for the purpose.
    for (size_t row = kept; row < rows; ++row)
        m_rows[row].resize(size_t(m_lastColumn) + 1);
}

void TextTable::resizeColumns(int lastColumn)
{
    m_lastColumn = std::max(lastColumn, 0);
    // Row 0 and every other row get the same width, which contains() relies on.
    for (auto &row : m_rows)
        row.resize(size_t(m_lastColumn) + 1);
}

bool TextTable::contains(int row, int column) const
{
    return row >= 0 && row <= lastRow() && column >= 0 && column <= m_lastColumn;
}

QString TextTable::cell(int row, int column) const
{
    // An empty result can also be an empty cell; contains() tells the two apart.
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
