/*
 * Converts between cell text such as "$B$12" and row and column numbers, refusing text that names
 * no cell of the sheet. Area parsing rests on the single-cell parser, which rests on the column
 * letters.
 */
#include "platform/workbook/CellReference.h"

#include <algorithm>

namespace velumo {

// Corners may come in either order: F41 and F2 give rows 2 to 41. The "$" flags are dropped.
CellArea CellArea::spanning(const CellRef &a, const CellRef &b)
{
    return {std::min(a.row, b.row), std::min(a.col, b.col), std::max(a.row, b.row),
            std::max(a.col, b.col)};
}

bool isOnSheet(int row, int col)
{
    return row >= 1 && row <= kWorkbookMaxRows && col >= 1 && col <= kWorkbookMaxCols;
}

int columnFromLetters(QStringView letters)
{
    if (letters.isEmpty() || letters.size() > 2)
        return 0;
    int col = 0;
    for (QChar c : letters) {
        const char16_t u = c.toUpper().unicode();
        if (u < u'A' || u > u'Z')
            return 0;
        // Base 26 without a zero digit: "IV" is 9 * 26 + 22 = 256, the last column, while "IW"
        // makes 257 and is refused below.
        col = col * 26 + (u - u'A' + 1);
    }
    return col <= kWorkbookMaxCols ? col : 0;
}

QString columnLetters(int col)
{
    QString letters;
    while (col > 0) {
        // The 1 is taken off because no letter stands for zero: 256 gives 255 % 26 = 21, "V", then
        // 255 / 26 = 9, "I".
        const int digit = (col - 1) % 26;
        letters.prepend(QChar(u'A' + digit));
        col = (col - 1) / 26;
    }
    return letters;
}

std::optional<CellRef> parseCellRef(QStringView text)
{
    CellRef ref;
    qsizetype pos = 0;
    if (pos < text.size() && text[pos] == u'$') {
        ref.absCol = true;
        ++pos;
    }
    const qsizetype lettersStart = pos;
    while (pos < text.size() && text[pos].isLetter())
        ++pos;
    ref.col = columnFromLetters(text.sliced(lettersStart, pos - lettersStart));
    if (ref.col == 0)
        return std::nullopt;
    if (pos < text.size() && text[pos] == u'$') {
        ref.absRow = true;
        ++pos;
    }
    const qsizetype digitsStart = pos;
    while (pos < text.size() && text[pos] >= u'0' && text[pos] <= u'9')
        ++pos;
    // At most six digits keeps toInt() far from overflow; leading zeros within that pass, so
    // "B0012" is row 12.
    if (pos == digitsStart || pos != text.size() || pos - digitsStart > 6)
        return std::nullopt;
    ref.row = text.sliced(digitsStart).toInt();
    if (!isOnSheet(ref.row, ref.col))
        return std::nullopt;
    return ref;
}

std::optional<CellArea> parseAreaRef(QStringView text)
{
    text = text.trimmed();
    if (text.startsWith(u'='))
        text = text.sliced(1).trimmed();
    const qsizetype colon = text.indexOf(u':');
    if (colon < 0) {
        const auto ref = parseCellRef(text);
        if (!ref)
            return std::nullopt;
        return CellArea::spanning(*ref, *ref);
    }
    const auto first = parseCellRef(text.first(colon).trimmed());
    const auto last = parseCellRef(text.sliced(colon + 1).trimmed());
    if (!first || !last)
        return std::nullopt;
    return CellArea::spanning(*first, *last);
}

QString formatCellRef(const CellRef &ref)
{
    QString text;
    if (ref.absCol)
        text += u'$';
    text += columnLetters(ref.col);
    if (ref.absRow)
        text += u'$';
    text += QString::number(ref.row);
    return text;
}

} // namespace velumo
