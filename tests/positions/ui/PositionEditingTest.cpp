// The Edit commands on a position editor: paste with its checks, Clear, the undo swap,
// Select All and Copy, on a real window and the system clipboard.
#include "PositionWindowFixture.h"

#include <QClipboard>

using namespace velumo;
using velumo::testing::PositionWindowFixture;

namespace {

// The set is given values at both ends of the table before the window opens, so a test can tell
// that a command in the middle left addresses 0 and 1999 alone.
class PositionEditing : public PositionWindowFixture
{
protected:
    void SetUp() override
    {
        // The base goes first, as it resets the program values and installs the scripted prompts.
        // The values must be in the set before open(), since the window shows what the set holds
        // at that moment.
        PositionWindowFixture::SetUp();
        set.setPosvalue(0, QStringLiteral("1"));
        set.setPosLabelValue(0, QStringLiteral("first"));
        set.setPosvalue(1, QStringLiteral("2"));
        set.setPosvalue(1999, QStringLiteral("9"));
        open();
    }
    void pasteAt(int address, int column, const QString &text)
    {
        QApplication::clipboard()->setText(text);
        // Grid rows count from 1 while addresses count from 0, so address 10 is row 11. The range
        // is start row, start column, end row, end column; here it is one cell, the top left
        // corner of the paste.
        window->setSelection({address + 1, column, address + 1, column});
        set.paste();
    }
};

TEST_F(PositionEditing, PastedCellsAreRefusedOneByOneAndNothingElseIsLost)
{
    // The six lines land on addresses 10 to 15: a good pair, letters with a good label, a blank
    // line, a number that is too large, a grouped number with a third column, and one with six
    // decimals. A refused value must not take the label beside it along, nor stop the lines below.
    pasteAt(10, 1,
            QStringLiteral("12.5\tlabel a\nabc\tlabel b\n\n99999999999\t\n1,234.5\textra\tcolumns\n"
                           "0.123456\n"));
    EXPECT_EQ(cell(10, 1), QStringLiteral("12.5"));
    EXPECT_EQ(cell(10, 2), QStringLiteral("label a"));
    EXPECT_EQ(cell(11, 1), QString()) << "letters";
    EXPECT_EQ(cell(11, 2), QStringLiteral("label b"));
    EXPECT_EQ(cell(12, 1), QString()) << "a blank line";
    EXPECT_EQ(cell(13, 1), QStringLiteral("0")) << "too large";
    EXPECT_EQ(cell(14, 1), QStringLiteral("1234.5")) << "thousands separator dropped";
    EXPECT_EQ(cell(14, 2), QStringLiteral("extra")) << "no third column";
    EXPECT_EQ(cell(15, 1), QStringLiteral("0.1235"));
    EXPECT_EQ(cell(16, 1), QString()) << "the closing line break pastes no row";
    EXPECT_EQ(cell(0, 1), QStringLiteral("1"));
    EXPECT_EQ(cell(0, 2), QStringLiteral("first"));
    EXPECT_EQ(cell(1999, 1), QStringLiteral("9"));
    EXPECT_TRUE(window->undoAvailable());
    EXPECT_TRUE(set.isDirty());

    // One Undo takes back the whole paste, not just its last row, and leaves rows outside the
    // paste as they were.
    set.Undo();
    EXPECT_EQ(cell(10, 1), QString());
    EXPECT_EQ(cell(10, 2), QString());
    EXPECT_EQ(cell(0, 2), QStringLiteral("first"));
}

TEST_F(PositionEditing, AnotherLocalesSeparatorsAreReadInTheUsersForm)
{
    // This covers the fixture's full stop until the test ends; the comma is now the decimal
    // separator and the point groups thousands.
    const ScopedLocale comma(LocaleInfo::withSeparators(QStringLiteral(","), QStringLiteral(".")));
    // In "1.000,5" the point stands before three digits and is dropped, giving 1000,5. In "1.5" it
    // does not, so the text is refused rather than read as 15.
    pasteAt(20, 1, QStringLiteral("1.5\n2,25\n1.000,5\n5e2\n"));
    EXPECT_EQ(cell(20, 1), QString()) << "another convention's decimal point is no number here";
    EXPECT_EQ(cell(21, 1), QStringLiteral("2,25"));
    EXPECT_EQ(cell(22, 1), QStringLiteral("1000,5"));
    EXPECT_EQ(cell(23, 1), QStringLiteral("500,000")) << "an exponent in either case";
}

TEST_F(PositionEditing, APasteAtTheLastRowsStopsAtTheTable)
{
    // Four values are offered from address 1998, but two rows are left: 5 and 6 are taken, 7 and 8
    // are dropped, and the table does not grow.
    pasteAt(1998, 1, QStringLiteral("5\n6\n7\n8\n"));
    EXPECT_EQ(cell(1998, 1), QStringLiteral("5"));
    EXPECT_EQ(cell(1999, 1), QStringLiteral("6"));
    EXPECT_EQ(window->table()->rowCount(), 2000);
}

// An upload may give a value more decimals or digits than a typed entry takes: a paste of one
// value leaves such values in the rows below as they are.
TEST_F(PositionEditing, APasteIntoOneValueCellLeavesTheRowsBelowAsTheyAre)
{
    // put() writes to the grid without the rounding of a typed entry, so the cells really hold
    // these texts. A paste that cleaned the whole column would turn the first into 1.2346.
    put(1001, 1, QStringLiteral("1.234567"));
    put(1500, 1, QStringLiteral("12345678.5"));
    put(1600, 1, QStringLiteral("   "));
    pasteAt(1000, 1, QStringLiteral("3.123456"));
    EXPECT_EQ(cell(1000, 1), QStringLiteral("3.1235"));
    EXPECT_EQ(cell(1001, 1), QStringLiteral("1.234567"));
    EXPECT_EQ(cell(1500, 1), QStringLiteral("12345678.5"));
    EXPECT_EQ(cell(1600, 1), QStringLiteral("   "));
    EXPECT_EQ(cell(0, 1), QStringLiteral("1"));
    EXPECT_EQ(cell(1999, 1), QStringLiteral("9"));
}

TEST_F(PositionEditing, APasteIntoLabelsLeavesValuesUntouched)
{
    // The "x" is no number, so it would be lost if a paste into labels also checked the value
    // column of its rows.
    put(31, 1, QStringLiteral("x"));
    pasteAt(30, 2, QStringLiteral("abc\ndef\n"));
    EXPECT_EQ(cell(30, 2), QStringLiteral("abc"));
    EXPECT_EQ(cell(31, 2), QStringLiteral("def"));
    EXPECT_EQ(cell(31, 1), QStringLiteral("x"));
}

TEST_F(PositionEditing, UndoSwapsWithTheSnapshotAndKeepsValuesThroughTwoSwaps)
{
    put(3, 1, QStringLiteral("12345678"));
    put(4, 1, QStringLiteral("1234.5678"));
    put(4, 2, QStringLiteral("kept"));
    // Rows 4 to 5 and columns 1 to 2 cover the values and labels of addresses 3 and 4.
    window->setSelection({4, 1, 5, 2});
    set.Clear();
    EXPECT_EQ(cell(3, 1), QString());
    EXPECT_EQ(cell(4, 2), QString());
    EXPECT_EQ(set.Posvalue(3), QString()) << "Clear takes the grid into the set";
    // Undo exchanges the grid with the snapshot, so the first call brings the values back, the
    // second the cleared cells and the third the values again. The value 1234.5678 has just four
    // decimals and so passes through the snapshot's rounding unchanged.
    set.Undo();
    EXPECT_EQ(cell(3, 1), QStringLiteral("12345678"));
    EXPECT_EQ(cell(4, 1), QStringLiteral("1234.5678"));
    EXPECT_EQ(cell(4, 2), QStringLiteral("kept"));
    set.Undo();
    EXPECT_EQ(cell(3, 1), QString());
    set.Undo();
    EXPECT_EQ(cell(3, 1), QStringLiteral("12345678"));
    EXPECT_EQ(cell(4, 1), QStringLiteral("1234.5678"));
    EXPECT_TRUE(window->undoAvailable());
}

TEST_F(PositionEditing, UndoRoundsTheReplacedValuesToFourDecimals)
{
    // The snapshot is taken before the cell is filled. Undo then puts the replaced 1.234567 into
    // the snapshot, where it is held as the number 1.2346.
    set.CopyCurrent();
    put(2, 1, QStringLiteral("1.234567"));
    set.Undo();
    EXPECT_EQ(set.snapshot(2).value, 1.2346);
}

TEST_F(PositionEditing, SelectAllThenClearEmptiesTheSet)
{
    // The mark is taken off first so that the check at the end shows that Clear itself set it.
    set.Dirty(false);
    set.SelectAll();
    const GridRange all = window->selection();
    EXPECT_EQ(all.startRow, 1);
    EXPECT_EQ(all.endRow, 2000);
    EXPECT_EQ(all.endColumn, 2);
    set.Clear();
    for (const int address : {0, 1, 1999}) {
        EXPECT_EQ(cell(address, 1), QString());
        EXPECT_EQ(set.Posvalue(address), QString());
        EXPECT_EQ(set.PosLabelValue(address), QString());
    }
    EXPECT_TRUE(set.isDirty());
}

TEST_F(PositionEditing, CopyPutsTheSelectionOnTheClipboard)
{
    window->setSelection({1, 1, 2, 2});
    set.copy();
    // A tab stands between the two columns even when the label is empty, as at address 1, and a
    // line break ends the last row too.
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("1\tfirst\n2\t\n"));
    EXPECT_EQ(window->ForceTo, window->grdHasFocus);
}

} // namespace
