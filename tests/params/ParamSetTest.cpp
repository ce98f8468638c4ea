/*
 * Checks parameter sets from the outside: the rows and defaults a new set gets for a model, the
 * workbook layout under them, storing and validating values, changed flags, copy and paste, and
 * access through windows. The expected name lists come first and depend on the series, so one loop
 * over the models can check both. Most tests build a set with newSet, act on one group, then look
 * at the group, the set and the project flag separately, because these three change under
 * different conditions. The last test needs no database and covers the separator conversion alone.
 */
#include "ParamSetFixture.h"

#include "params/clsCoordinateParameters.h"
#include "params/clsFeedRateParameters.h"
#include "params/clsMachineParameters.h"
#include "params/clsServoParameters.h"
#include "params/clsUnitParameters.h"
#include "params/clsZoneParameters.h"
#include "platform/StringTable.h"
#include "platform/workbook/Workbook.h"

#include <QLocale>

namespace {

// The order matters, since expectRows compares whole lists. LQ sets have 24 rows, the others 19;
// the extra five are AM, EMF, ZPD, CWD and APSV.
QStringList machineNames(bool lq5)
{
    if (lq5)
        return {"MSU", "AM",  "DU",  "RD",  "ESM", "EAI", "ER",  "EMF", "EP", "PRN", "PRD", "MMF",
                "NSL", "PSL", "OSM", "ZPD", "OSD", "CWD", "ODM", "OPL", "WC", "WCT", "WCP", "APSV"};
    return {"MSU", "DU",  "RD",  "ESM", "EAI", "ER",  "EP", "PRN", "PRD", "MMF",
            "NSL", "PSL", "OSM", "OSD", "ODM", "OPL", "WC", "WCT", "WCP"};
}

QStringList feedRateNames(bool lq5)
{
    QStringList names{"MFR", "MIFR", "HSOSS", "LSOSS", "MJFR", "ADC", "AT", "DT", "IAT", "IDT"};
    // An LQ set gets a pair such as MPG1N, MPG1D for each n, which makes 18 names in all; the
    // other series gets one name each and ends at 14.
    for (int n = 1; n <= 4; ++n) {
        if (lq5)
            names << QStringLiteral("MPG%1N").arg(n) << QStringLiteral("MPG%1D").arg(n);
        else
            names << QStringLiteral("MPG%1").arg(n);
    }
    return names;
}

// ZS comes first, then ZT for LQ sets only, then the eight NDSV and PDSV pairs: 18 names or 17.
QStringList zoneNames(bool lq5)
{
    QStringList names{"ZS"};
    if (lq5)
        names << "ZT";
    for (int n = 1; n <= 8; ++n)
        names << QStringLiteral("Z%1NDSV").arg(n) << QStringLiteral("Z%1PDSV").arg(n);
    return names;
}

QStringList servoNames(bool lq5)
{
    QStringList names{"APWV", "IP", "PLG", "PLFFG", "BCV"};
    if (lq5)
        names << "BOFT"
              << "BONT";
    return names;
}

// One list serves both series, because the unit rows do not depend on the model.
const QStringList kUnitNames{"NumAxis", "NumTasks", "Task1",  "Task2", "Task3", "Task4",
                             "OUT",     "MPGEnc",   "PAMode", "TBTU",  "T1MS",  "T1ME",
                             "T2MS",    "T2ME",     "T3MS",   "T3ME",  "T4MS",  "T4ME"};

// The list checks names and order, the row span checks that nothing foreign lies between them.
// Five servo names need a span of five; one stray row inside would make it six while the names
// could still match.
void expectRows(const AxisParamGroup &group, const QStringList &names, const char *what)
{
    EXPECT_EQ(group.parameterNames(), names) << what;
    // The group takes every row from MinRow to MaxRow as its own: they must be its rows alone.
    EXPECT_EQ(group.MaxRow() - group.MinRow() + 1, names.size()) << what;
}

using ParamSetTest = ParamSetFixture;

// Every model gets its series' definitions for all four axes, each group's rows together and
// complete, and a default set that is valid as built.
TEST_F(ParamSetTest, NewSetOfEveryModelIsCompleteAndValid)
{
    for (const char *model : kAllModels) {
        SCOPED_TRACE(model);
        const auto set = newSet(QLatin1String(model));
        const bool lq5 = isLq5Model(QLatin1String(model));
        // The expected count is taken from the model name, independently of the set: 481 means
        // four axes, 281 two.
        const int axes = QByteArray(model).contains("481") ? 4 : 2;
        EXPECT_EQ(set->NumberOfAxes(), axes);
        EXPECT_EQ(set->UnitGroup()->parameterNames(), kUnitNames);
        bool fvalid = false;
        EXPECT_EQ(set->UnitParam(fvalid, QStringLiteral("NumAxis")), QString::number(axes));
        EXPECT_TRUE(fvalid);
        QString name = QStringLiteral("unchanged");
        EXPECT_TRUE(set->UnitGroup()->Valid(name)) << name.toStdString();
        // Runs over kAxes and not over the model's axis count, because a two-axis set also has
        // complete groups for its unused axes.
        for (int a = 0; a < clsParameters::kAxes; ++a) {
            SCOPED_TRACE(a);
            expectRows(*set->MachineGroup(a), machineNames(lq5), "machine");
            expectRows(*set->CoordinateGroup(a), {"ROOV", "WOOV"}, "coordinate");
            expectRows(*set->FeedRateGroup(a), feedRateNames(lq5), "feed rate");
            expectRows(*set->ZoneGroup(a), zoneNames(lq5), "zone");
            expectRows(*set->ServoGroup(a), servoNames(lq5), "servo");
            EXPECT_EQ(set->MachineGroup(a)->MyAxis, a);
            // Groups point back to their set and into its axis book, so they are usable only while
            // the set that built them lives.
            EXPECT_EQ(set->ServoGroup(a)->clsMother, set.get());
            EXPECT_EQ(set->ZoneGroup(a)->bvParams, set->AxisBook(a));

            velumo::Workbook &book = *set->AxisBook(a);
            // CellValue reads the active cell, so the named cell has to be selected first.
            book.SelectCell(QStringLiteral("Valid"));
            EXPECT_TRUE(book.CellValue()) << "defaults must be valid";
            for (AxisParamGroup *group : {static_cast<AxisParamGroup *>(set->MachineGroup(a)),
                                          static_cast<AxisParamGroup *>(set->CoordinateGroup(a)),
                                          static_cast<AxisParamGroup *>(set->FeedRateGroup(a)),
                                          static_cast<AxisParamGroup *>(set->ZoneGroup(a)),
                                          static_cast<AxisParamGroup *>(set->ServoGroup(a))}) {
                QString invalid;
                EXPECT_TRUE(group->Valid(invalid)) << invalid.toStdString();
            }
            // The default of three decimals shows up in the cached number and in the display
            // format derived from it.
            EXPECT_EQ(set->MSU(a), 3);
            EXPECT_EQ(set->MSUFormat(a), QStringLiteral("0.000"));
            EXPECT_EQ(set->DU(a), QStringLiteral("mm"));
        }
        // newSet has already cleared the flag, so this shows that the reads and validity checks
        // above do not raise it.
        EXPECT_FALSE(set->Dirty());
    }
}

// The axis workbook's layout beyond the rows: the whole-axis validity under the name "Valid",
// the marker cell emptied again, and each entry cell starting as its default.
TEST_F(ParamSetTest, AxisBookLayout)
{
    const auto set = newSet(QStringLiteral("RN700-MV481"));
    velumo::Workbook &book = *set->AxisBook(2);
    // Row 1 lies above the definitions, which fill rows 2 to n + 1. MaxRow is therefore n + 1
    // here, and the whole-axis row is n + 2.
    const int n = set->ServoGroup(2)->MaxRow() - 1; // the servo rows come last
    // Column 6 is F, where the rows keep their own valid flags, so one failing row makes the whole
    // axis invalid.
    EXPECT_EQ(book.FormulaAt(n + 2, 6), QStringLiteral("AND(F2:F%1)").arg(n + 1));
    EXPECT_TRUE(book.EntryAt(n + 2, 7).isEmpty());
    // Looked up in lower case on purpose: the area is found whatever the case of its name.
    EXPECT_EQ(book.nameArea(QStringLiteral("valid"))->row1, n + 2);
    for (int r = 2; r <= n + 1; ++r)
        EXPECT_EQ(book.EntryAt(r, 9), book.EntryAt(r, 7)) << r;
}

// Every axis starts with the same definitions, and each axis's groups write only its own book.
TEST_F(ParamSetTest, AxesStartAlikeAndKeepTheirOwnValues)
{
    for (const char *model : kAllModels) {
        SCOPED_TRACE(model);
        const auto set = newSet(QLatin1String(model));
        // One row past the last servo row, so that the whole-axis validity row is compared as
        // well.
        const int lastRow = set->ServoGroup(0)->MaxRow() + 1;
        for (int a = 1; a < 4; ++a) {
            EXPECT_EQ(set->ServoGroup(a)->MaxRow(), set->ServoGroup(0)->MaxRow());
            EXPECT_EQ(set->ZoneGroup(a)->MinRow(), set->ZoneGroup(0)->MinRow());
            for (int r = 1; r <= lastRow; ++r) {
                // ASSERT stops at the first differing cell; a shifted row would otherwise report
                // nearly the whole sheet.
                for (int c = 1; c <= 9; ++c)
                    ASSERT_EQ(set->AxisBook(a)->EntryAt(r, c), set->AxisBook(0)->EntryAt(r, c))
                            << "axis " << a << " row " << r << " column " << c;
            }
        }
        bool fvalid = false;
        for (int a = 0; a < 4; ++a) {
            put(*set->MachineGroup(a), "NSL", -10.0 * (a + 1));
            put(*set->FeedRateGroup(a), "MFR", 100.0 * (a + 1));
        }
        // Reading starts only after all four axes are written. If the groups shared a book, the
        // last store would win and axis 0 would read -40 instead of -10.
        for (int a = 0; a < 4; ++a) {
            EXPECT_EQ(set->MachineGroup(a)->bvParams, set->AxisBook(a));
            EXPECT_DOUBLE_EQ(set->MachineGroup(a)->ParamValue(fvalid, QStringLiteral("NSL")),
                             -10.0 * (a + 1));
            EXPECT_DOUBLE_EQ(set->FeedRateGroup(a)->ParamValue(fvalid, QStringLiteral("MFR")),
                             100.0 * (a + 1));
        }
    }
}

// Definitions are written with "." and ","; in a locale that writes "," for decimals they are
// entered with its separators and still evaluate.
TEST_F(ParamSetTest, DefinitionsFollowTheUsersSeparators)
{
    // A default-constructed QLocale takes the current default, so this keeps the one to put back.
    // The German locale has to be in force while the set is built, as that is when the definitions
    // are entered, and it is withdrawn at once so that later tests do not inherit it.
    const QLocale saved;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    const auto set = newSet(QStringLiteral("LQ5W-MV281"));
    QLocale::setDefault(saved);

    velumo::Workbook &book = *set->AxisBook(0);
    book.SelectCell(QStringLiteral("MFR"));
    const int row = book.activeRow();
    // Column 5 holds a formula whose arguments are now parted by semicolons; a comma left over
    // would be read as a decimal sign.
    EXPECT_TRUE(book.EntryAt(row, 5).contains(u';'));
    EXPECT_FALSE(book.EntryAt(row, 5).contains(u','));
    double low = 0, high = 0, calc = 0;
    // Text checks alone would miss a formula that no longer evaluates, so the results are checked
    // too. The lower limit 0.001 is one step at the default three decimals.
    EXPECT_TRUE(set->FeedRateGroup(0)->MinMax(QStringLiteral("MFR"), low, high, calc));
    EXPECT_DOUBLE_EQ(calc, 500.0);
    EXPECT_DOUBLE_EQ(low, 0.001);
    book.SelectCell(QStringLiteral("Valid"));
    EXPECT_TRUE(book.CellValue());
}

TEST_F(ParamSetTest, ModelNameDecidesAxesAndFilter)
{
    struct Case
    {
        const char *model;
        int axes;
        int filter;
    };
    // The axis count follows the end of the name and the file filter its series, so the two vary
    // independently across these rows.
    const Case cases[] = {{"T310K-MV281", 2, 1594},
                          {"RN700-MV281", 2, 1594},
                          {"RN700-MV481", 4, 1594},
                          {"LQ5W-MV281", 2, 1595},
                          {"LQ5W-MV481", 4, 1595}};
    for (const Case &c : cases) {
        clsParameters set;
        set.setMCType(QLatin1String(c.model));
        EXPECT_EQ(set.MCType(), QLatin1String(c.model));
        EXPECT_EQ(set.NumberOfAxes(), c.axes) << c.model;
        EXPECT_EQ(set.FileFilter(), velumo::LoadResString(c.filter)) << c.model;
        // Another spelling, or any other text, changes nothing.
        set.setMCType(QString::fromLatin1(c.model).toLower());
        set.setMCType(QStringLiteral("RN700"));
        EXPECT_EQ(set.MCType(), QLatin1String(c.model));
        EXPECT_EQ(set.NumberOfAxes(), c.axes);
    }
    // Before a model is chosen a set counts four axes and offers no file filter.
    clsParameters none;
    EXPECT_EQ(none.NumberOfAxes(), 4);
    EXPECT_TRUE(none.FileFilter().isEmpty());
}

TEST_F(ParamSetTest, SetWithoutModelIsNotBuilt)
{
    clsParameters set;
    // The answer has to be queued before the call that raises the message.
    prompts.answer(velumo::MsgAnswer::Ok);
    EXPECT_FALSE(set.NewParameters());
    EXPECT_EQ(prompts.messages(), QStringList{velumo::LoadResString(1661)});
    EXPECT_FALSE(set.hasGroups());
    // Starts as true so that a change would show. Without groups, reading gives empty text and
    // storing does nothing, and both leave the flag as it was.
    bool fvalid = true;
    EXPECT_TRUE(set.UnitParam(fvalid, QStringLiteral("NumAxis")).isEmpty());
    set.setServoParam(fvalid, QStringLiteral("PLG"), 5);
    EXPECT_TRUE(fvalid);
}

TEST_F(ParamSetTest, ChangedStateCoversTheUsedAxesOnly)
{
    const auto set = newSet(QStringLiteral("RN700-MV281"));
    bool fvalid = false;
    // Axis index 2 lies beyond the two axes of this model. Its group notes the change, but the set
    // does not count it.
    set->ZoneGroup(2)->setParamValue(fvalid, QStringLiteral("ZS"), 3); // Z of a two-axis set
    EXPECT_TRUE(set->ZoneGroup(2)->Dirty());
    EXPECT_FALSE(set->Dirty());
    set->setDirty(false);
    EXPECT_TRUE(set->ZoneGroup(2)->Dirty()) << "clearing leaves unused axes alone";

    set->ServoGroup(1)->setParamValue(fvalid, QStringLiteral("PLG"), 40);
    EXPECT_TRUE(set->Dirty());
    set->setDirty(false);
    EXPECT_FALSE(set->ServoGroup(1)->Dirty());

    // The project flag is lowered by hand so that the next call can be seen to raise it. The set
    // itself is still clean at this point, which is what makes the first call count as a change.
    Trnx::values().bProjectChanged = false;
    set->setDirty(true);
    EXPECT_TRUE(Trnx::values().bProjectChanged);
    Trnx::values().bProjectChanged = false;
    set->setDirty(true); // already changed: the project flag is not raised again
    EXPECT_FALSE(Trnx::values().bProjectChanged);
}

TEST_F(ParamSetTest, PropertiesAndTags)
{
    const auto set = newSet(QStringLiteral("T310K-MV281"));
    // Storing the title it already has is no change. The file name and the default name do not
    // mark the set either, but a new description does.
    set->setTitle(set->Title());
    EXPECT_FALSE(set->Dirty());
    set->setFileName(QStringLiteral("other.mcq"));
    EXPECT_FALSE(set->Dirty());
    set->DefaultName(QStringLiteral("Parameter Set 1"));
    EXPECT_EQ(set->Caption(), QStringLiteral("Parameter Set 1"));
    EXPECT_FALSE(set->Dirty());
    set->setDescription(QStringLiteral("two lines\r\nof text"));
    EXPECT_TRUE(set->Dirty());

    // Goes to 3 first, so that the 0 read back is a stored value and not just the starting one.
    // Indexes outside 0 to 3 are ignored and leave the current axis alone.
    set->setCurrentAxis(3);
    set->setCurrentAxis(0);
    EXPECT_EQ(set->CurrentAxis(), 0);
    set->setCurrentAxis(4);
    set->setCurrentAxis(-1);
    EXPECT_EQ(set->CurrentAxis(), 0);

    // Sets take tags in blocks of eight, with first tags such as 1, 9 and 17. The difference of
    // exactly 8 holds only if no other set is constructed between these two.
    clsParameters next;
    EXPECT_EQ(next.GetMyTag(0) - set->GetMyTag(0), 8);
    EXPECT_EQ(next.GetMyTag(5) - next.GetMyTag(0), 5);
    EXPECT_EQ((next.GetMyTag(0) - 1) % 8, 0);
}

// A store changes the value only when it differs from the value cell, and reports the valid
// flag of the row as recalculated.
TEST_F(ParamSetTest, StoringAValue)
{
    const auto set = newSet(QStringLiteral("LQ5W-MV481"));
    clsServoParameters &servo = *set->ServoGroup(1);

    bool fvalid = false;
    servo.setParamValue(fvalid, QStringLiteral("PLG"), 30); // the default
    EXPECT_FALSE(fvalid) << "an equal value leaves the caller's flag";
    EXPECT_FALSE(servo.Dirty());
    EXPECT_FALSE(Trnx::values().bProjectChanged);

    // Names are matched without regard to case. A value beyond its limit is still stored, and the
    // group, the set's axis book and the caller's flag then all report it as invalid.
    servo.setParamValue(fvalid, QStringLiteral("plg"), 600); // above its upper limit
    EXPECT_FALSE(fvalid);
    EXPECT_TRUE(servo.Dirty());
    EXPECT_TRUE(Trnx::values().bProjectChanged);
    QString name;
    EXPECT_FALSE(servo.Valid(name));
    EXPECT_EQ(name, QStringLiteral("PLG"));
    set->AxisBook(1)->SelectCell(QStringLiteral("Valid"));
    EXPECT_FALSE(set->AxisBook(1)->CellValue());

    servo.setParamValue(fvalid, QStringLiteral("PLG"), 45);
    EXPECT_TRUE(fvalid);
    EXPECT_DOUBLE_EQ(servo.ParamValue(fvalid, QStringLiteral("PLG")), 45);

    servo.setDirty(false);
    // Set to true first, so that the false afterwards can only come from the failed lookup.
    fvalid = true;
    servo.setParamValue(fvalid, QStringLiteral("NOSUCH"), 1);
    EXPECT_FALSE(fvalid);
    EXPECT_FALSE(servo.Dirty());

    // The value cell rounds a position to the axis's decimals.
    clsCoordinateParameters &coordinate = *set->CoordinateGroup(1);
    // The default three decimals apply, so 12.34567 reads back as 12.346.
    coordinate.setParamValue(fvalid, QStringLiteral("ROOV"), 12.34567);
    EXPECT_DOUBLE_EQ(coordinate.ParamValue(fvalid, QStringLiteral("ROOV")), 12.346);
}

TEST_F(ParamSetTest, FirstInvalidRowIsNamed)
{
    const auto set = newSet(QStringLiteral("RN700-MV481"));
    clsZoneParameters &zone = *set->ZoneGroup(0);
    bool fvalid = true;
    zone.setParamValue(fvalid, QStringLiteral("Z3NDSV"), 50); // above Z3PDSV 0
    // ZS is stored second but its row comes first, and Valid names the first failing row, not the
    // first bad store.
    zone.setParamValue(fvalid, QStringLiteral("ZS"), 300);
    QString name;
    EXPECT_FALSE(zone.Valid(name));
    EXPECT_EQ(name, QStringLiteral("ZS"));

    // A group without rows is valid and leaves the name alone.
    clsZoneParameters empty;
    name = QStringLiteral("kept");
    EXPECT_TRUE(empty.Valid(name));
    EXPECT_EQ(name, QStringLiteral("kept"));
}

TEST_F(ParamSetTest, CopyAndPasteMoveEntriesOnly)
{
    const auto set = newSet(QStringLiteral("T310K-MV281"));
    clsFeedRateParameters &feed = *set->FeedRateGroup(0);
    bool fvalid = false;
    feed.setParamValue(fvalid, QStringLiteral("AT"), 250);
    // The clipboard is an ordinary workbook. It takes the entry 250 before 300 is stored, so
    // reading 250 after the paste proves that the value came from the copy.
    velumo::Workbook clipboard;
    feed.copy(clipboard);
    feed.setParamValue(fvalid, QStringLiteral("AT"), 300);
    // Cleared just before the paste, which shows that paste does not mark the group by itself. A
    // caller who wants the change noticed has to mark it.
    feed.setDirty(false);
    feed.paste(clipboard);
    EXPECT_DOUBLE_EQ(feed.ParamValue(fvalid, QStringLiteral("AT")), 250);
    EXPECT_FALSE(feed.Dirty());

    // Into another axis of another set.
    const auto other = newSet(QStringLiteral("T310K-MV281"));
    // Pasting does not use up the clipboard, so the same copy can go to further axes and sets.
    other->FeedRateGroup(1)->paste(clipboard);
    EXPECT_DOUBLE_EQ(other->FeedRateGroup(1)->ParamValue(fvalid, QStringLiteral("AT")), 250);
}

// The unit group's store marks the group and the project only when a value goes in: not for the
// value it holds, an unknown name or an entered text that is no number (which it keeps).
TEST_F(ParamSetTest, UnitStoreMarksOnlyARealChange)
{
    const auto set = newSet(QStringLiteral("RN700-MV481"));
    clsUnitParameters &unit = *set->UnitGroup();
    bool fvalid = false;
    unit.setParamValue(fvalid, QStringLiteral("NumTasks"), 2); // the value it holds
    EXPECT_FALSE(fvalid) << "an equal value leaves the caller's flag";
    EXPECT_FALSE(unit.Dirty());
    EXPECT_FALSE(Trnx::values().bProjectChanged);

    unit.setParamValue(fvalid, QStringLiteral("NumTasks"), 3);
    EXPECT_TRUE(unit.Dirty());
    EXPECT_TRUE(Trnx::values().bProjectChanged);
    EXPECT_EQ(unit.ParamValue(fvalid, QStringLiteral("NumTasks")), QStringLiteral("3"));

    velumo::Workbook &book = *set->UnitBook();
    book.SelectCell(QStringLiteral("Task1"));
    // Writes straight into the entry column, past the group's store, to get text that is no number
    // into the row.
    book.SetEntryAt(book.activeRow(), 2, QStringLiteral("abc"));
    for (const char *name : {"NOSUCH", "Task1"}) {
        SCOPED_TRACE(name);
        // All three flags are put in the opposite state before each name, so that a wrongly raised
        // or untouched flag cannot pass unnoticed.
        unit.setDirty(false);
        Trnx::values().bProjectChanged = false;
        fvalid = true;
        unit.setParamValue(fvalid, QLatin1String(name), 1);
        EXPECT_FALSE(fvalid);
        EXPECT_FALSE(unit.Dirty());
        EXPECT_FALSE(Trnx::values().bProjectChanged);
    }
    EXPECT_EQ(unit.ParamValue(fvalid, QStringLiteral("Task1")), QStringLiteral("abc"));
}

TEST_F(ParamSetTest, UnitGroupHoldsEnteredText)
{
    const auto set = newSet(QStringLiteral("RN700-MV481"));
    clsUnitParameters &unit = *set->UnitGroup();
    bool fvalid = false;
    // Unit values come back as text, and their names too are found in any case.
    EXPECT_EQ(unit.ParamValue(fvalid, QStringLiteral("numtasks")), QStringLiteral("2"));
    qint32 low = -1, high = -1;
    EXPECT_TRUE(unit.MinMax(QStringLiteral("Task1"), low, high));
    EXPECT_EQ(low, 1);
    EXPECT_EQ(high, 15);

    // With NumAxis out of range the group is invalid but no row is named: the starting "x" is
    // replaced by empty text.
    unit.setParamValue(fvalid, QStringLiteral("NumAxis"), 9);
    EXPECT_FALSE(fvalid);
    QString name = QStringLiteral("x");
    EXPECT_FALSE(unit.Valid(name));
    EXPECT_TRUE(name.isEmpty()) << "NumAxis is not one of the rows named";

    // NumAxis is made valid again first, so that the failure below comes from another row. Task2
    // is the name returned although T3MS was stored before it.
    unit.setParamValue(fvalid, QStringLiteral("NumAxis"), 4);
    unit.setParamValue(fvalid, QStringLiteral("T3MS"), 5000);
    unit.setParamValue(fvalid, QStringLiteral("Task2"), 99);
    EXPECT_FALSE(unit.Valid(name));
    EXPECT_EQ(name, QStringLiteral("Task2"));
    EXPECT_TRUE(unit.MinMax(QStringLiteral("Task2"), low, high)) << "even for an invalid row";

    velumo::Workbook clipboard;
    // Copying does not check limits: the invalid 99 is carried along and replaces the valid 12 on
    // paste.
    unit.copy(clipboard);
    unit.setParamValue(fvalid, QStringLiteral("Task2"), 12);
    unit.paste(clipboard);
    EXPECT_EQ(unit.ParamValue(fvalid, QStringLiteral("Task2")), QStringLiteral("99"));
}

TEST_F(ParamSetTest, WindowsReachTheGroupOfTheirAxis)
{
    const auto set = newSet(QStringLiteral("LQ5W-MV481"));
    bool fvalid = false;
    // The first argument picks the window, the second the axis it shows. Window 5 serves the servo
    // calls, so the store lands on axis 3 and axis 0 keeps its default 30.
    set->setWindowAxis(5, 3);
    set->setServoParam(fvalid, QStringLiteral("PLG"), 77);
    EXPECT_DOUBLE_EQ(set->ServoGroup(3)->ParamValue(fvalid, QStringLiteral("PLG")), 77);
    EXPECT_DOUBLE_EQ(set->ServoGroup(0)->ParamValue(fvalid, QStringLiteral("PLG")), 30);

    set->setWindowAxis(2, 1);
    // The new values sit in the axis book at once, yet MSU still answers 3 from the cache. Only
    // SetUpMSU_DU carries them over, after which one decimal gives the format "0.0".
    set->setMachineParam(fvalid, QStringLiteral("MSU"), 1);
    set->setMachineParam(fvalid, QStringLiteral("DU"), 2);
    EXPECT_EQ(set->MSU(1), 3) << "the cache follows on SetUpMSU_DU";
    set->SetUpMSU_DU();
    EXPECT_EQ(set->MSUFormat(1), QStringLiteral("0.0"));
    EXPECT_EQ(set->DU(1), QStringLiteral("degrees"));
    EXPECT_EQ(set->DUScreenMap(2, 2), QStringLiteral("Degrees"));
    EXPECT_EQ(set->DUScreenMap(-1, 2), QStringLiteral("ERROR"));
    double low = 0, high = 0, calc = 0;
    // Window 1 serves the feed rate and needs its own axis. One decimal on axis 1 raises the lower
    // limit from 0.001 to 0.1.
    set->setWindowAxis(1, 1);
    EXPECT_TRUE(set->FeedRateMinMax(QStringLiteral("MFR"), low, high, calc));
    EXPECT_DOUBLE_EQ(low, 0.1);
}

} // namespace

namespace {

TEST(LocaliseFormula, MapsEachSeparatorOnce)
{
    // The cases hold references to these two objects, so both must live until the loop ends.
    const velumo::WorkbookLocale comma = velumo::WorkbookLocale::withDecimal(u',');
    const velumo::WorkbookLocale point = velumo::WorkbookLocale::neutral();
    const struct
    {
        const char *text;
        const velumo::WorkbookLocale &locale;
        const char *expected;
    } cases[] = {
            {"=MAX(0.5,MSU)", comma, "=MAX(0,5;MSU)"},
            {"=IF(A1>1.25,2.5,3)", comma, "=IF(A1>1,25;2,5;3)"},
            {"=MAX(0.5,MSU)", point, "=MAX(0.5,MSU)"},
            {"", comma, ""},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(clsParameters::LocaliseFormula(QLatin1String(c.text), c.locale),
                  QLatin1String(c.expected))
                << c.text;
    }
    // A locale whose separators are the other way round swaps them without a second pass.
    velumo::WorkbookLocale swapped;
    // Replacing in two steps would turn F(1.5,2) into F(1,5,2) and then into F(1.5.2). Deciding
    // character by character gives F(1,5.2).
    swapped.decimal = u',';
    swapped.list = u'.';
    EXPECT_EQ(clsParameters::LocaliseFormula(QStringLiteral("F(1.5,2)"), swapped),
              QStringLiteral("F(1,5.2)"));
}

} // namespace
