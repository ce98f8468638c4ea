#pragma once

#include <QString>
#include <QStringView>
#include <optional>

namespace velumo {

// The sheet's size: rows and columns count from 1.
inline constexpr int kWorkbookMaxRows = 65536;
inline constexpr int kWorkbookMaxCols = 256;

// One cell as a formula names it: "B12", "$B$12"; the "$" parts stay put when a formula is copied.
struct CellRef
{
    int row = 1;
    int col = 1;
    bool absRow = false;
    bool absCol = false;

    bool operator==(const CellRef &other) const = default;
};

// A rectangle of cells, corners included, row1 <= row2 and col1 <= col2.
struct CellArea
{
    int row1 = 1;
    int col1 = 1;
    int row2 = 1;
    int col2 = 1;

    static CellArea spanning(const CellRef &a, const CellRef &b);
    bool contains(int row, int col) const
    {
        return row >= row1 && row <= row2 && col >= col1 && col <= col2;
    }
    bool isSingleCell() const { return row1 == row2 && col1 == col2; }
    bool operator==(const CellArea &other) const = default;
};

bool isOnSheet(int row, int col);

// "A" is 1, "Z" 26, "AA" 27 ... "IV" 256; 0 for anything else.
int columnFromLetters(QStringView letters);
QString columnLetters(int col);

// "B12", "$b$12"; nothing when the text is not exactly one cell of the sheet.
std::optional<CellRef> parseCellRef(QStringView text);
// "B12" or "F2:F41", with or without "$" and a leading "=".
std::optional<CellArea> parseAreaRef(QStringView text);
QString formatCellRef(const CellRef &ref);

} // namespace velumo
