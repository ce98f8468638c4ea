/*
 * Guards the table of value and label texts by address and takes edits over from the editor's
 * grid. The grid counts rows from 1 and the table from 0, so row 1 is address 0. QuerySave and
 * UpdateMyPositionClass both go through copyGrid, which settles its question with the user before
 * it stores a row and clears the changed flag after the last one.
 */
#include "positions/clsPosData.h"

#include "core/ProgramValues.h"
#include "core/modLocales.h"
#include "platform/NumberRules.h"
#include "platform/Prompts.h"
#include "positions/PositionEntry.h"
#include "positions/PositionGrid.h"

#include <cmath>

namespace velumo {

namespace {
// PositionTexts indexes its arrays unchecked, so the address is tested first: 1999 passes, 2000
// and -1 do not.
bool validAddress(int index)
{
    return index >= 0 && index < clsPosData::Positions;
}
} // namespace

QString clsPosData::Posvalue(int nIndex) const
{
    return validAddress(nIndex) ? m_values.text(nIndex) : QString();
}

void clsPosData::setPosvalue(int nIndex, const QString &sValue)
{
    if (validAddress(nIndex))
        m_values.set(nIndex, sValue);
}

QString clsPosData::PosLabelValue(int nIndex) const
{
    return validAddress(nIndex) ? m_labels.text(nIndex) : QString();
}

void clsPosData::setPosLabelValue(int nIndex, const QString &sLabel)
{
    if (validAddress(nIndex))
        m_labels.set(nIndex, sLabel);
}

// Passing false clears this set's flag alone; a project flag already raised stays up.
void clsPosData::Dirty(bool value)
{
    m_dirty = value;
    if (value)
        Trnx::values().bProjectChanged = true;
}

// A missing or hidden grid counts as success here, while UpdateMyPositionClass reports the same
// case as false.
bool clsPosData::QuerySave()
{
    if (!m_dirty)
        return true;
    const GridCopy copy = copyGrid();
    Trnx::values().bProjectChanged = true;
    return copy == GridCopy::Copied || copy == GridCopy::NoGrid;
}

bool clsPosData::UpdateMyPositionClass()
{
    return copyGrid() == GridCopy::Copied;
}

// Only the first value beyond the limit raises the question, and its answer serves the whole
// table. 39999999 itself passes; 40000000 asks.
std::optional<int> clsPosData::askMagnitude() const
{
    for (int row = 1; row <= Positions; ++row) {
        if (std::fabs(PositionValue::cellNumber(m_grid->cellText(row, 1)))
            > PositionValue::MaxMagnitude)
            return int(msgBox(PositionEntry::magnitudeQuestion(row - 1, m_grid->cellText(row, 1)),
                              MsgButtons::YesNoCancel, MsgIcon::Exclamation));
    }
    return std::nullopt;
}

clsPosData::GridCopy clsPosData::copyGrid()
{
    if (!m_grid || !m_grid->isVisible())
        return GridCopy::NoGrid;
    if (m_grid->holdsUnsettledEntry())
        return GridCopy::Cancelled;
    // Asked before any row is stored, so a cancel leaves the set's texts untouched.
    const std::optional<int> answer = askMagnitude();
    // A cancelled question keeps the edits in the grid and the set marked as changed.
    if (answer == int(MsgAnswer::Cancel))
        return GridCopy::Cancelled;
    bool converted = true;
    for (int row = 1; row <= Positions; ++row) {
        QString value = m_grid->cellText(row, 1);
        if (NumberRules::IsNumeric(value)) {
            // Measured before LocaleDecimalToDot gets the text, because cellNumber reads it in the
            // user's conventions.
            const bool tooLarge
                    = std::fabs(PositionValue::cellNumber(value)) > PositionValue::MaxMagnitude;
            if (converted && !modLocales::LocaleDecimalToDot(value))
                converted = false;
            // Saved as zero, it shows as zero: the table shows what is kept.
            if (answer == int(MsgAnswer::Yes) && tooLarge) {
                value = QStringLiteral("0");
                m_grid->setCellText(row, 1, value);
            }
        }
        m_values.set(row - 1, value);
        m_labels.set(row - 1, m_grid->cellText(row, 2));
    }
    m_dirty = false;
    return converted ? GridCopy::Copied : GridCopy::Failed;
}

// The copy starts without a grid or an undo snapshot and with the changed flag down.
std::unique_ptr<clsPosData> clsPosData::CopyMe() const
{
    auto copy = std::make_unique<clsPosData>();
    copy->fPrintCancel = fPrintCancel;
    copy->iFirstAddress = iFirstAddress;
    copy->iLastAddress = iLastAddress;
    for (int i = 0; i < Positions; ++i) {
        const QStringView value = m_values.view(i).trimmed();
        if (!value.isEmpty())
            copy->m_values.set(i, value);
        copy->m_labels.set(i, m_labels.view(i).trimmed());
    }
    copy->sComment = sComment;
    copy->sFilename = sFilename;
    copy->m_file = m_file;
    copy->OpenedFromOwnFile = OpenedFromOwnFile;
    copy->sTitle = sTitle;
    return copy;
}

// Pads to 15 characters, so a short text ends in at least one space; 15 or more come back
// unchanged.
QString clsPosData::LeftJustify(const QString &text)
{
    return text.size() <= 14 ? text.leftJustified(15) : text;
}

} // namespace velumo
