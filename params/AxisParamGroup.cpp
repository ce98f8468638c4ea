/*
 * Gives the parameter groups of an axis their access to the workbook and turns their values into
 * file lines and download image bytes. Values are looked up by name and stored through the row's
 * input cell, while whole-group work such as checking, copying and pasting goes by the row range.
 * The lookups move the book's selected cell even in const methods, so no caller can rely on a
 * selection surviving them. bvParams must be set before any cell is used; a missing clsMother is
 * allowed for and gives defaults or an empty image.
 */
#include "params/AxisParamGroup.h"

#include "params/FileHandling_ParamCodec.h"
#include "params/ParamCellStore.h"
#include "params/ParamFileText.h"
#include "params/ParamNumbers.h"
#include "params/clsParameters.h"
#include "platform/workbook/Workbook.h"

#include <cmath>

namespace {

constexpr int kValidColumn = 6;
constexpr int kEntryColumn = 9;

} // namespace

void AxisParamGroup::AddParameter(const QString &sParameter)
{
    m_names.append(sParameter);
}

double AxisParamGroup::ParamValue(bool &fvalid, const QString &sName) const
{
    try {
        // A name the book lacks reads as 0.
        if (!bvParams->TrySelectCell(sName))
            return 0;
        const double result = bvParams->CellNumber();
        // The number is read first because this moves the selection off the value cell to the flag
        // in the same row.
        bvParams->SelectColumn(kValidColumn);
        fvalid = bvParams->CellValue();
        return result;
    } catch (const velumo::WorkbookError &) {
        // A workbook error also reads as 0, so the result alone does not tell a failure from a
        // stored 0.
        return 0;
    }
}

void AxisParamGroup::setParamValue(bool &fvalid, const QString &sName, double vNewValue)
{
    // The value cell shows the result; the entry goes into the row's input cell.
    ParamCellStore::Store(*bvParams, vNewValue, kValidColumn, fvalid, m_dirty, [&] {
        // The callback ends with the input cell selected for Store() to write to, or returns false
        // to call the store off. The comparison needs the value cell, so it comes before the
        // selection moves on: for MFR the cells are MFR, then INMFR.
        if (!ParamCellStore::SelectNamed(*bvParams, sName, fvalid))
            return false;
        if (bvParams->CellNumber() == vNewValue)
            return false;
        // Names are kept in capitals: a name in capitals is looked up without another copy.
        return ParamCellStore::SelectNamed(*bvParams, QStringLiteral("IN") + sName, fvalid);
    });
}

bool AxisParamGroup::MinMax(const QString &sName, double &vMin, double &vMax,
                            double &vCalcMax) const
{
    try {
        bvParams->SelectCell(sName);
        const int row = bvParams->activeRow();
        vMin = bvParams->NumberAt(row, 3);
        vMax = bvParams->NumberAt(row, 4);
        vCalcMax = bvParams->NumberAt(row, 5);
        return bvParams->LogicalAt(row, kValidColumn);
    } catch (const velumo::WorkbookError &) {
        // False can thus mean an invalid row or a failed lookup; after a failure the limits not
        // yet read keep what the caller had in them.
        return false;
    }
}

bool AxisParamGroup::Valid(QString &sTempName) const
{
    // A group whose rows were never set runs from 3000 to -1, so the loop is skipped and the group
    // counts as valid.
    for (int row = m_minRow; row <= m_maxRow; ++row) {
        if (!bvParams->LogicalAt(row, kValidColumn)) {
            sTempName = bvParams->TextAt(row, 1);
            return false;
        }
    }
    return true;
}

void AxisParamGroup::copy(velumo::Workbook &bv) const
{
    if (m_minRow > m_maxRow)
        return;
    // The target range comes first, then the source book and its range. Rows keep their numbers in
    // the clipboard book, which is why paste() can use the same range in reverse.
    bv.CopyRange(m_minRow, 2, m_maxRow, 2, bvParams->BookHandle(), m_minRow, kEntryColumn, m_maxRow,
                 kEntryColumn);
}

void AxisParamGroup::paste(const velumo::Workbook &bv)
{
    if (m_minRow > m_maxRow)
        return;
    bvParams->CopyRange(m_minRow, kEntryColumn, m_maxRow, kEntryColumn, bv.BookHandle(), m_minRow,
                        2, m_maxRow, 2);
}

qint16 AxisParamGroup::QomsOffset(const QString &sName) const
{
    try {
        bvParams->SelectCell(sName);
        bvParams->SelectColumn(kValidColumn);
        // Here column 6 is read as a number, not as a valid flag; a value that does not fit 16
        // bits, or a failed lookup, gives 0.
        const auto whole = ParamNumbers::WholeIn(bvParams->CellNumber(), -32768, 32767);
        return whole ? qint16(*whole) : 0;
    } catch (const velumo::WorkbookError &) {
        return 0;
    }
}

bool AxisParamGroup::isLQ5() const
{
    return clsMother && clsMother->MCType().startsWith(QLatin1String("LQ"));
}

int AxisParamGroup::axisMsu() const
{
    return clsMother ? clsMother->MSU(MyAxis) : 0;
}

std::span<quint8> AxisParamGroup::image() const
{
    // With no set the span is empty, so the bounds tests make every field writer return false
    // without touching memory.
    return clsMother ? clsMother->DownloadImage() : std::span<quint8>();
}

int AxisParamGroup::imageIndex(int blockOffset) const
{
    // The pair's first axis (X or Z) lies at payload offset 0, the second at 216; the payload
    // follows the six header bytes of the area write.
    return (MyAxis % 2 == 0 ? 6 : 222) + blockOffset;
}

double AxisParamGroup::value(const QString &name) const
{
    bool unused = false;
    return ParamValue(unused, name);
}

void AxisParamGroup::store(const QString &name, double newValue)
{
    bool unused = false;
    setParamValue(unused, name, newValue);
}

void AxisParamGroup::storeRead(const QString &name, std::optional<qint32> read)
{
    if (read)
        store(name, *read);
}

bool AxisParamGroup::putZeros(int index, int count) const
{
    const std::span<quint8> buffer = image();
    bool inside = true;
    // The bytes inside the image are cleared even when the field runs past its end: index 8 and
    // count 4 in a 10-byte image clear bytes 8 and 9 and return false.
    for (int k = index; k < index + count; ++k) {
        if (k < 0 || k >= int(buffer.size())) {
            inside = false;
            continue;
        }
        buffer[size_t(k)] = 0;
    }
    return inside;
}

bool AxisParamGroup::putWord(int index, double v) const
{
    const auto word = ParamNumbers::WholeIn(v, 0, 32767);
    if (!word || index < 0 || index + 1 >= int(image().size())) {
        putZeros(index, 2);
        return false;
    }
    // High byte first: 1000 is 03E8 in hex and is stored as 03, E8.
    image()[size_t(index)] = quint8(*word >> 8);
    image()[size_t(index + 1)] = quint8(*word & 0xFF);
    return true;
}

bool AxisParamGroup::putByte(int index, double v) const
{
    const auto byte = ParamNumbers::WholeIn(v, 0, 255);
    if (!byte || index < 0 || index >= int(image().size())) {
        putZeros(index, 1);
        return false;
    }
    image()[size_t(index)] = quint8(*byte);
    return true;
}

bool AxisParamGroup::putPlain(int index, double v) const
{
    // Written as a negated test so that NaN is refused along with negative numbers, whose sign
    // would otherwise go into the word's top digit.
    if (!(v >= 0) || !FileHandling::EncodeParamBytes(image(), index, v, 1, 0)) {
        putZeros(index, 4);
        return false;
    }
    return true;
}

bool AxisParamGroup::putScaled(int index, double v, int decimals) const
{
    // pow() may land just beside the whole number, so it is rounded, not cut off. With 3 decimals
    // the multiplier is 1000, and 1.5 becomes the word 600005DC.
    const qint32 multiplier = qint32(std::lround(std::pow(10.0, decimals)));
    if (!FileHandling::EncodeParamBytes(image(), index, v, multiplier, decimals)) {
        // The encoder may already have written the part of the word that lies inside the image, so
        // that part is cleared again.
        putZeros(index, 4);
        return false;
    }
    return true;
}

bool AxisParamGroup::putPacked(int index, double high, double low) const
{
    const auto h = ParamNumbers::WholeIn(high, 0, 127);
    const auto l = ParamNumbers::WholeIn(low, 0, 255);
    if (!h || !l) {
        putZeros(index, 2);
        return false;
    }
    // The limits keep the sum within 127 * 256 + 255 = 32767, the most putWord() takes. High 2 and
    // low 5 give 517, stored as 02, 05.
    return putWord(index, double(*h * 256 + *l));
}

bool AxisParamGroup::writeHex(ParamFileWriter &file, double v, int width)
{
    const auto line = ParamNumbers::HexField(v, width);
    if (!line)
        return false;
    file.WriteLine(*line);
    return true;
}

bool AxisParamGroup::writeScaled(ParamFileWriter &file, double v, int decimals)
{
    // The text counterpart of putScaled(), except that the multiplier is chosen by the encoder
    // from the decimals.
    const auto line = FileHandling::EncodeParamValue(v, decimals);
    if (!line)
        return false;
    file.WriteLine(*line);
    return true;
}
