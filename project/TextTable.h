#pragma once

#include <QString>
#include <vector>

namespace velumo {

// A table of texts addressed by row and column, both from 0, as the project keeps its side
// tables. Rows grow or shrink with the contents of the rows that stay; every new cell is empty.
class TextTable
{
public:
    TextTable(int lastRow, int lastColumn);

    int lastRow() const { return int(m_rows.size()) - 1; }
    int lastColumn() const { return m_lastColumn; }
    // Rows 0..lastRow; a negative value leaves row 0 only.
    void resizeRows(int lastRow);
    void resizeColumns(int lastColumn);
    bool contains(int row, int column) const;
    // Empty outside the table.
    QString cell(int row, int column) const;
    // False (and nothing stored) outside the table.
    bool setCell(int row, int column, const QString &text);

private:
    int m_lastColumn;
    std::vector<std::vector<QString>> m_rows;
};

} // namespace velumo
