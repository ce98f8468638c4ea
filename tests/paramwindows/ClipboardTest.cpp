// Copy, paste, reset and undo move values between sets, axes and the buffers.
#include "params/clsFeedRateParameters.h"
#include "params/clsMachineParameters.h"
#include "params/clsServoParameters.h"
#include "params/clsUnitParameters.h"
#include "tests/paramwindows/ParamWindowsFixture.h"

namespace velumo::testing {
namespace {

// The helpers read and write a set's groups directly, past the windows, so the tests see what the
// clipboard commands did to the stored values. They drop the fvalid result, so a misspelled name
// is not reported by them.
class Clipboard : public ParamWindowsFixture
{
protected:
    // Decides what the next clipboard command works on. The window is shown first so that it has a
    // handle, then gets its axis, and is made the current one last. In these tests id 0 is unit, 1
    // feed rate, 2 machine and 5 servo.
    void focus(clsParameters *set, int id, int axis)
    {
        show(set, id);
        set->setWindowAxis(id, qint16(axis));
        master->SetWindow(windows(set).handleOf(id));
    }
    static double servo(const clsParameters *set, int axis, const char *name)
    {
        bool fvalid = false;
        return set->ServoGroup(axis)->ParamValue(fvalid, QLatin1String(name));
    }
    static double feed(const clsParameters *set, int axis, const char *name)
    {
        bool fvalid = false;
        return set->FeedRateGroup(axis)->ParamValue(fvalid, QLatin1String(name));
    }
    static void putServo(clsParameters *set, int axis, const char *name, double v)
    {
        bool fvalid = false;
        set->ServoGroup(axis)->setParamValue(fvalid, QLatin1String(name), v);
    }
    static void putFeed(clsParameters *set, int axis, const char *name, double v)
    {
        bool fvalid = false;
        set->FeedRateGroup(axis)->setParamValue(fvalid, QLatin1String(name), v);
    }
    // Unit values come back as text, unlike the numbers of the axis groups, so they are compared
    // with strings such as "2".
    static QString unit(const clsParameters *set, const char *name)
    {
        bool fvalid = false;
        return set->UnitGroup()->ParamValue(fvalid, QLatin1String(name));
    }
};

TEST_F(Clipboard, AWindowPasteWritesOnlyItsGroupAndUndoSwaps)
{
    clsParameters *from = openSet("RN700-MV481", "From");
    clsParameters *to = openSet("RN700-MV281", "To");
    putServo(from, 1, "IP", 321);
    putServo(from, 1, "BCV", 12);
    putFeed(from, 1, "MFR", 77);
    putServo(to, 1, "IP", 5);
    putFeed(to, 1, "MFR", 66);
    // Both flags are cleared after the preparing writes, so that only the paste can set them.
    to->setDirty(false);
    Trnx::values().bProjectChanged = false;

    focus(from, 5, 1);
    master->copy();
    focus(to, 5, 1);
    master->paste();
    EXPECT_EQ(servo(to, 1, "IP"), 321);
    EXPECT_EQ(servo(to, 1, "BCV"), 12);
    EXPECT_EQ(feed(to, 1, "MFR"), 66) << "another group of the axis keeps its values";
    // Neither axis was written in this set, so being equal means both still hold the default.
    EXPECT_EQ(servo(to, 0, "IP"), servo(to, 2, "IP")) << "other axes keep their defaults";
    EXPECT_TRUE(to->Dirty());
    EXPECT_TRUE(Trnx::values().bProjectChanged);

    // An edit after the paste travels back into the copy buffer with the undo.
    putServo(to, 1, "BCV", 13);
    // Undo exchanges the set's group with the buffer. The set gets its old IP of 5 back, and the
    // buffer now holds 321 with the edited BCV of 13, which the second paste then brings.
    master->Undo();
    EXPECT_EQ(servo(to, 1, "IP"), 5);
    EXPECT_TRUE(to->Dirty());
    EXPECT_EQ(master->PasteState(), 1);
    master->paste();
    EXPECT_EQ(servo(to, 1, "IP"), 321);
    EXPECT_EQ(servo(to, 1, "BCV"), 13);
}

TEST_F(Clipboard, AnAxisCopyCarriesEveryGroupOfTheAxis)
{
    clsParameters *set = openSet("LQ5W-MV481", "Set");
    putServo(set, 0, "IP", 44);
    putFeed(set, 0, "MFR", 55);
    // The axis commands take only the axis from the current window, not its group: the copy starts
    // from the feed rate window, the paste from the machine window, and servo values travel as
    // well.
    focus(set, 1, 0);
    master->CopyAxis();
    focus(set, 2, 3);
    master->PasteAxis();
    EXPECT_EQ(servo(set, 3, "IP"), 44);
    EXPECT_EQ(feed(set, 3, "MFR"), 55);
    master->Undo();
    EXPECT_NE(servo(set, 3, "IP"), 44);
}

TEST_F(Clipboard, ASetPasteFillsAxesTheCopyLacksWithDefaults)
{
    clsParameters *two = openSet("RN700-MV281", "Two");
    clsParameters *four = openSet("RN700-MV481", "Four");
    // Read before the writes below change this axis. It is what the paste must leave on the third
    // and fourth axes, rather than their old 99 and 98 or the 18 stored in the source.
    const double defaultIp = servo(four, 2, "IP");
    putServo(two, 1, "IP", 17);
    putServo(two, 2, "IP", 18); // beyond the two axes: not part of a two-axis copy
    putServo(four, 2, "IP", 99);
    putServo(four, 3, "IP", 98);

    focus(two, 0, 0);
    master->CopyParamSet();
    focus(four, 0, 0);
    master->PasteSet();
    EXPECT_EQ(servo(four, 1, "IP"), 17);
    EXPECT_EQ(servo(four, 2, "IP"), defaultIp);
    EXPECT_EQ(servo(four, 3, "IP"), defaultIp);
    master->Undo();
    EXPECT_EQ(servo(four, 2, "IP"), 99);
    EXPECT_EQ(servo(four, 3, "IP"), 98);

    // A four-axis copy writes only X and Y of a two-axis set.
    putServo(four, 0, "IP", 31);
    focus(four, 0, 0);
    master->CopyParamSet();
    focus(two, 0, 0);
    master->PasteSet();
    EXPECT_EQ(servo(two, 0, "IP"), 31);
    EXPECT_EQ(servo(two, 2, "IP"), 18);
}

TEST_F(Clipboard, ResetAllAxesCoversAllFourAxesAndTheUnitAndUndoesWhole)
{
    clsParameters *set = openSet("RN700-MV281", "Set");
    const double defaultIp = servo(set, 0, "IP");
    const QString defaultTasks = unit(set, "NumTasks");
    // All four axes get a value of their own, 100 to 103, although the model has two, so the undo
    // is seen to restore each axis with its own value.
    for (int axis = 0; axis < 4; ++axis)
        putServo(set, axis, "IP", 100 + axis);
    bool fvalid = false;
    set->UnitGroup()->setParamValue(fvalid, QStringLiteral("NumTasks"), 2);

    focus(set, 5, 1);
    master->ResetAllAxes();
    for (int axis = 0; axis < 4; ++axis)
        EXPECT_EQ(servo(set, axis, "IP"), defaultIp) << axis;
    EXPECT_EQ(unit(set, "NumTasks"), defaultTasks);
    EXPECT_EQ(set->WindowAxis(5), 1) << "the window keeps its axis";

    master->Undo();
    for (int axis = 0; axis < 4; ++axis)
        EXPECT_EQ(servo(set, axis, "IP"), 100 + axis) << axis;
    EXPECT_EQ(unit(set, "NumTasks"), QStringLiteral("2"));
    // Nothing was ever copied, so once the reset is undone there is neither something to undo nor
    // something to paste.
    EXPECT_EQ(master->PasteState(), 0);
}

TEST_F(Clipboard, AResetFollowedByACopyCanNoLongerBeUndone)
{
    clsParameters *set = openSet("T310K-MV281", "Set");
    putServo(set, 0, "IP", 123);
    focus(set, 5, 0);
    master->ResetAxis();
    // PasteState() is 2 while a reset or paste can be undone, 1 when only a copy is there to
    // paste, and 0 when there is neither. The copy takes the place of the pending undo, so the old
    // IP of 123 cannot be brought back.
    EXPECT_EQ(master->PasteState(), 2);
    master->copy();
    EXPECT_EQ(master->PasteState(), 1);
    EXPECT_EQ(master->UndoKind(), 1);
    master->SetWindow(windows(set).handleOf(5));
    EXPECT_FALSE(enabled(ParamToolNames::kUndo));

    // A registration ends a pending undo but keeps the copy pasteable.
    master->paste();
    EXPECT_EQ(master->PasteState(), 2);
    openSet("T310K-MV281", "Other");
    EXPECT_EQ(master->PasteState(), 1);
}

TEST_F(Clipboard, APastedMinimumSettingUnitReformatsTheSet)
{
    clsParameters *from = openSet("RN700-MV481", "From");
    clsParameters *to = openSet("RN700-MV481", "To");
    bool fvalid = false;
    from->MachineGroup(0)->setParamValue(fvalid, QStringLiteral("MSU"), 3);
    // Called for the source only. The target's format can therefore only change if the paste works
    // it out anew from the pasted MSU: 3 gives three decimals.
    from->SetUpMSU_DU();
    focus(from, 2, 0);
    master->copy();
    focus(to, 2, 0);
    master->paste();
    EXPECT_EQ(to->MSUFormat(0), QStringLiteral("0.000"));
}

} // namespace
} // namespace velumo::testing
