/*
 * Moves parameter values between the set's workbooks and a caller's workbook, and from the default
 * columns into the entry columns. Window number 0 stands for the unit group and 1 to 5 for one of
 * the axis groups, whose axis comes from WindowAxis. Operations that can change a machine entry
 * finish with SetUpMSU_DU, because m_msu and m_du are copies of workbook values and would
 * otherwise stay at the old ones.
 */
#include "params/clsParameters.h"

#include "params/clsCoordinateParameters.h"
#include "params/clsFeedRateParameters.h"
#include "params/clsMachineParameters.h"
#include "params/clsServoParameters.h"
#include "params/clsUnitParameters.h"
#include "params/clsZoneParameters.h"
#include "platform/workbook/Workbook.h"

// The block moves behind copy, paste, reset and undo. The rows of an axis parameter are the
// same in every axis book of a series, so whole columns move between sets of one series.

namespace {

constexpr int kDefaultColumn = 7;
constexpr int kEntryColumn = 9;
constexpr int kUnitValueColumn = 2;
constexpr int kUnitDefaultColumn = 7;

// The row arguments are -1 on both sides, so only the column numbers choose what moves.
void copyColumn(velumo::Workbook &to, int toCol, const velumo::Workbook &from, int fromCol)
{
    to.CopyRange(-1, toCol, -1, toCol, from.BookHandle(), -1, fromCol, -1, fromCol);
}

} // namespace

AxisParamGroup *clsParameters::windowGroup(int w) const
{
    const int axis = WindowAxis(w);
    switch (w) {
    case 1:
        return FeedRateGroup(axis);
    case 2:
        return MachineGroup(axis);
    case 3:
        return CoordinateGroup(axis);
    case 4:
        return ZoneGroup(axis);
    case 5:
        return ServoGroup(axis);
    default:
        return nullptr;
    }
}

void clsParameters::copy(int nWindowType, velumo::Workbook &bv) const
{
    if (nWindowType == 0) {
        if (m_unitGroup)
            m_unitGroup->copy(bv);
        return;
    }
    if (const AxisParamGroup *group = windowGroup(nWindowType))
        group->copy(bv);
}

void clsParameters::paste(int nWindowType, const velumo::Workbook &bv)
{
    if (nWindowType == 0) {
        if (m_unitGroup)
            m_unitGroup->paste(bv);
        return;
    }
    AxisParamGroup *group = windowGroup(nWindowType);
    if (!group)
        return;
    group->paste(bv);
    // SetUpMSU_DU reads nothing but the machine groups, so pasting into the other windows leaves
    // m_msu and m_du valid.
    if (nWindowType == 2)
        SetUpMSU_DU();
}

void clsParameters::CopyAxis(int nWindowType, velumo::Workbook &bv, int nCol) const
{
    if (const velumo::Workbook *book = AxisBook(WindowAxis(nWindowType)))
        copyColumn(bv, nCol, *book, kEntryColumn);
}

void clsParameters::PasteAxis(int nWindowType, const velumo::Workbook &bv, int nCol)
{
    velumo::Workbook *book = AxisBook(WindowAxis(nWindowType));
    if (!book)
        return;
    copyColumn(*book, kEntryColumn, bv, nCol);
    SetUpMSU_DU();
}

void clsParameters::ResetAxis(int nWindowType)
{
    velumo::Workbook *book = AxisBook(WindowAxis(nWindowType));
    if (!book)
        return;
    // Source and target are the same book; the default column is only read, so a reset can be
    // repeated.
    copyColumn(*book, kEntryColumn, *book, kDefaultColumn);
    SetUpMSU_DU();
}

void clsParameters::ResetAll()
{
    if (m_unitBook)
        copyColumn(*m_unitBook, kUnitValueColumn, *m_unitBook, kUnitDefaultColumn);
    for (const auto &book : m_axisBooks) {
        if (book)
            copyColumn(*book, kEntryColumn, *book, kDefaultColumn);
    }
    SetUpMSU_DU();
}

void clsParameters::CopySet(velumo::Workbook &bv, bool &fCopiedFromFourAxis) const
{
    if (m_unitGroup)
        m_unitGroup->copy(bv);
    // Axis i goes to column i + 2 of the buffer: axis 0 to column 2, axis 3 to column 5. PasteSet
    // relies on the same layout.
    for (int i = 0; i < m_numberOfAxes && i < kAxes; ++i) {
        if (const velumo::Workbook *book = m_axisBooks[i].get())
            copyColumn(bv, i + 2, *book, kEntryColumn);
    }
    fCopiedFromFourAxis = m_numberOfAxes == 4;
}

void clsParameters::PasteSet(const velumo::Workbook &bv, bool fCopiedFromFourAxis)
{
    if (m_unitGroup)
        m_unitGroup->paste(bv);
    for (int i = 0; i < m_numberOfAxes && i < kAxes; ++i) {
        velumo::Workbook *book = m_axisBooks[i].get();
        if (!book)
            continue;
        // Without the four-axis flag only buffer columns 2 and 3 are used. Axes 2 and up then
        // return to their own defaults instead of taking columns the copy may not have filled.
        if (fCopiedFromFourAxis || i < 2)
            copyColumn(*book, kEntryColumn, bv, i + 2);
        else
            copyColumn(*book, kEntryColumn, *book, kDefaultColumn);
    }
    SetUpMSU_DU();
}
