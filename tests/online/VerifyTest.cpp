// Verify against the unit simulator: a unit downloaded from the project verifies equal in all
// three kinds, before and after a power cycle; a difference is named where it is; a fault or a
// stop ends the run without a result, and no temporary file stays behind.
#include "TransferFixture.h"

#include "gcode/ProgramPanes.h"
#include "online/ProgramCompileMemo.h"
#include "online/VerifyItems.h"
#include "online/VerifySession.h"

#include <QDir>

using namespace velumo;
using online::VerifyTarget;

namespace {

// Stands in for the dialog. Each text field keeps only the last value set, while the widths pile
// up, also over several runs with the same view; tests therefore check the texts right after a run
// and look at the last width.
class RecordingVerifyView final : public online::VerifyView
{
public:
    void setStage(const QString &text) override { stage = text; }
    void setName(const QString &text) override { name = text; }
    void setBlocks(const QString &text) override { blocks = text; }
    void setResult(const QString &text) override { result = text; }
    void setIndicatorWidth(int twips) override
    {
        // The width is stored before the callback runs, so a callback that counts the widths
        // already sees the current step.
        widths.push_back(twips);
        if (onProgress)
            onProgress();
    }
    void showProgressBar(bool shown) override { barShown = shown; }
    // With this length a run that gets to its end leaves the bar at 2895 - 45 = 2850.
    int progressLength() const override { return 2895; }

    QString stage, name, blocks, result;
    std::vector<int> widths;
    bool barShown = false;
    // May stay empty. Calling an empty std::function throws, hence the test before the call.
    std::function<void()> onProgress;
};

// Downloads documents to a simulated unit and verifies them against it, with the temporary files
// led into a directory of the test's own so that leftovers can be found.
class Verify : public velumo::testing::TransferFixture
{
protected:
    void SetUp() override
    {
        TransferFixture::SetUp();
        m_oldTemp = qgetenv("TMPDIR");
        // Qt takes the temporary path from TMPDIR on Unix. The directory itself was made with the
        // fixture, before this change, so it does not lie inside itself.
        qputenv("TMPDIR", m_temp.path().toLocal8Bit());
    }
    void TearDown() override
    {
        // Put back before m_temp is destroyed, so that no later test is pointed at a directory
        // that is gone.
        qputenv("TMPDIR", m_oldTemp);
        TransferFixture::TearDown();
    }

    void download(online::TransferUnit &documents, int unit)
    {
        user.unit = unit;
        velumo::testing::RecordingTransferView view;
        online::TransferSession session(documents, view, true);
        online::TransferChoice choice;
        choice.what = online::TransferChoice::AllFiles;
        choice.keepAbsEncValue = false;
        // Models whose name begins with RN are downloaded without a flash write. The others are
        // written to flash, which lets their contents outlast a restart.
        choice.flashWrite = !documents.model.startsWith(u"RN");
        // Agrees to overwriting programs that an earlier case left in the unit.
        view.boxAnswers = {online::YesToAll};
        prompts.answer(MsgAnswer::Ok).answer(MsgAnswer::Ok);
        session.transfer(choice);
        ASSERT_TRUE(session.downloadCompleteShown());
        drainAnswers();
    }

    // Runs the dialog's steps for one kind; the view keeps what it showed.
    bool verify(const online::TransferUnit &documents, VerifyTarget::Kind kind,
                RecordingVerifyView &view, int program = 0)
    {
        VerifyTarget target;
        target.kind = kind;
        target.model = documents.model;
        target.parameters = documents.parameters;
        target.positions = documents.positions;
        target.compileMemo = documents.compileMemo;
        // `program` is an index into the project's programs, not a program number, and must lie
        // within the list. Documents without programs can still be verified for the other two
        // kinds.
        if (!documents.programs.empty())
            target.program = documents.programs[size_t(program)];
        online::VerifySession session(target, view);
        // The order is that of the dialog: load, run, unload. The access right and the bar are
        // checked after it whatever the outcome was, since a failed run has to clean up too.
        session.load();
        session.RunVerify();
        session.unload();
        EXPECT_FALSE(CorvaneInterface::data().bAccessRightHeld);
        EXPECT_FALSE(view.barShown);
        // False means a difference as well as a run that never finished; callers tell the two
        // apart by view.result, which stays empty in the second case.
        return session.matched();
    }

    QStringList leftInTemp() const
    {
        // Hidden is needed because QDir leaves out names that begin with a dot. Subdirectories are
        // not listed.
        return QDir(m_temp.path()).entryList(QDir::Files | QDir::Hidden);
    }

    QTemporaryDir m_temp;
    QByteArray m_oldTemp;
};

TEST_F(Verify, AUnitDownloadedFromTheProjectVerifiesEqualBeforeAndAfterAPowerCycle)
{
    // The downloaded documents are kept so that the second pass compares the restarted units with
    // the same project, without a new download in between.
    std::vector<online::TransferUnit> units;
    for (int unit = 0; unit < velumo::testing::SimulatedModels.size(); ++unit) {
        units.push_back(wholeUnit(unit, {7, 12}));
        download(units.back(), unit);
    }
    for (const bool cycled : {false, true}) {
        // One restart at the start of the second pass serves all the units.
        if (cycled)
            restartSimulator();
        for (int unit = 0; unit < velumo::testing::SimulatedModels.size(); ++unit) {
            SCOPED_TRACE(velumo::testing::SimulatedModels[unit].toStdString()
                         + (cycled ? " after the power cycle" : ""));
            selectUnit(unit);
            RecordingVerifyView view;
            EXPECT_TRUE(verify(units[size_t(unit)], VerifyTarget::Parameters, view))
                    << view.stage.toStdString() << ' ' << view.result.toStdString();
            EXPECT_EQ(view.result, LoadResString(530));
            EXPECT_EQ(view.stage, LoadResString(523));
            EXPECT_EQ(view.widths.back(), 2895 - 45);
            EXPECT_TRUE(verify(units[size_t(unit)], VerifyTarget::Positions, view));
            EXPECT_EQ(view.result, LoadResString(524));
            // Indexes 0 and 1 are the programs 7 and 12.
            for (const int program : {0, 1}) {
                EXPECT_TRUE(verify(units[size_t(unit)], VerifyTarget::Program, view, program))
                        << view.result.toStdString();
                EXPECT_EQ(view.result, LoadResString(529));
                // The count covers the lines N000 to N003, the heading included.
                EXPECT_EQ(view.blocks, QStringLiteral("4") + LoadResString(515));
                EXPECT_EQ(view.widths.back(), 2895 - 45);
            }
        }
    }
    EXPECT_TRUE(leftInTemp().isEmpty()) << leftInTemp().join(u' ').toStdString();
}

TEST_F(Verify, AProgramDifferenceIsNamedByItsBlock)
{
    // Blanks are ignored but case is not, so "x7" differs. Blocks are counted from 1: N002 is the
    // third line and gives Block 3, a missing N003 gives Block 4, and an extra N004 gives Block 5.
    const struct
    {
        const char *unitLines;
        const char *result; // empty: a match
    } cases[] = {
            {"N000 P007 XY|N001 G01 X10.5 Y-3|N002 G01 X7 Y2|N003 G79", ""},
            {"N000 P007 XY|N001 G01 X10.5  Y-3|N002 G01 X7 Y 2|N003 G79", ""},
            {"N000 P007 XY|N001 G01 X10.5 Y-3|N002 G01 x7 Y2|N003 G79", "Block 3 Differs"},
            // A program cut short in the unit, or one longer than the project's.
            {"N000 P007 XY|N001 G01 X10.5 Y-3|N002 G01 X7 Y2", "Block 4 Differs"},
            {"N000 P007 XY|N001 G01 X10.5 Y-3|N002 G01 X7 Y2|N003 G79|N004 G79", "Block 5 Differs"},
    };
    for (const int unit : {0, 4}) {
        // Nothing is downloaded here; the simulator is given the unit's program 7 directly, anew
        // for each row.
        online::TransferUnit documents = wholeUnit(unit, {7});
        for (const auto &c : cases) {
            SCOPED_TRACE(::testing::Message() << unit << ' ' << c.unitLines);
            ASSERT_TRUE(sim.control(QStringLiteral("program %1 7 lines %2")
                                            .arg(unit)
                                            .arg(QLatin1String(c.unitLines)))
                                .startsWith(u"OK"));
            RecordingVerifyView view;
            const bool match = *c.result == 0;
            EXPECT_EQ(verify(documents, VerifyTarget::Program, view), match);
            EXPECT_EQ(view.result, match ? LoadResString(529) : QString::fromLatin1(c.result));
            EXPECT_EQ(view.stage, LoadResString(match ? 523 : 519));
        }
    }
    // A program the unit does not hold.
    online::TransferUnit documents = wholeUnit(0, {8});
    RecordingVerifyView view;
    prompts.answer(MsgAnswer::Ok);
    EXPECT_FALSE(verify(documents, VerifyTarget::Program, view));
    EXPECT_EQ(prompts.messages().last(), LoadResString(488));
    // A program that is not there is told in a box; it is not reported as a difference.
    EXPECT_TRUE(view.result.isEmpty());
}

TEST_F(Verify, AProgramThatCannotBeCompiledIsNamedWithTheLineWhereItFails)
{
    online::TransferUnit documents = wholeUnit(4, {7});
    QStringList lines = programText(7);
    // The bad line goes only into the pane's text, while the program's stored lines stay good. The
    // failure thus shows that a changed program is compiled from what is being edited.
    lines[2] = QStringLiteral("N002 G99 X1");
    MemoryPanes panes;
    panes.source = lines.join(QStringLiteral("\r\n"));
    clsGCodeProgram &program = *documents.programs.front();
    program.setPanes(&panes);
    program.Dirty(true);
    RecordingVerifyView view;
    prompts.answer(MsgAnswer::Ok);
    EXPECT_FALSE(verify(documents, VerifyTarget::Program, view));
    // The panes are destroyed before the documents, so the program must let go of them first.
    program.setPanes(nullptr);
    EXPECT_EQ(prompts.messages().last(), LoadResString(670) + QStringLiteral("\r\n")
                                                 + program.GCodeNodeName + QStringLiteral("\r\n")
                                                 + lines[2]);
    EXPECT_TRUE(view.result.isEmpty());
}

TEST_F(Verify, AProgramCompiledByTheDownloadStillShowsWhatTheUnitHolds)
{
    // Declared before the documents because they hold a plain pointer to it.
    online::ProgramCompileMemo memo;
    online::TransferUnit documents = wholeUnit(4, {7});
    documents.compileMemo = &memo;
    download(documents, 4);
    // The download compiled the one program and kept the result.
    ASSERT_EQ(memo.size(), 1);
    RecordingVerifyView view;
    EXPECT_TRUE(verify(documents, VerifyTarget::Program, view));
    EXPECT_EQ(memo.hits(), 1) << "the verify used the download's compile";

    // The unit's copy changed behind the project's back.
    ASSERT_TRUE(sim.control(QStringLiteral("program 4 7 lines N000 P007 XY|N001 G01 X10.5 Y-3|"
                                           "N002 G01 X8 Y2|N003 G79"))
                        .startsWith(u"OK"));
    EXPECT_FALSE(verify(documents, VerifyTarget::Program, view));
    EXPECT_EQ(view.result, QStringLiteral("Block 3 Differs"));
    // The project's copy changed: compiled afresh, and now the two agree.
    documents.programs[0]->sGCodeTextLine[2] = QStringLiteral("N002 G01 X8 Y2");
    EXPECT_TRUE(verify(documents, VerifyTarget::Program, view)) << view.result.toStdString();
    // The hits follow the project's text, not the unit's: 1 after the first verify, 2 after the
    // unit's copy changed, still 2 after the project's line changed and had to be compiled, and 3
    // once that new compile is used again.
    EXPECT_EQ(memo.hits(), 2);
    // A refused read ends the run without a result, kept compile or not.
    fault(QStringLiteral("endcode 1100 code=0201 after=5 times=1"));
    for (int i = 0; i < 3; ++i)
        prompts.answer(MsgAnswer::Ok);
    EXPECT_FALSE(verify(documents, VerifyTarget::Program, view));
    EXPECT_TRUE(view.result.isEmpty()) << view.result.toStdString();
    EXPECT_EQ(memo.hits(), 3);
    drainAnswers();
}

TEST_F(Verify, PositionAndParameterDifferencesAreNamed)
{
    for (const int unit : {1, 3}) {
        online::TransferUnit documents = wholeUnit(unit, {});
        download(documents, unit);
        clsPosData &positions = *documents.positions;
        // The unit holds 7 at position 74. A plus sign and outer blanks make no difference, but
        // leading zeros do, so the comparison is one of tidied text and not of numbers. Positions
        // are named from 0.
        const struct
        {
            int position;
            const char *value;
            const char *result;
        } cases[] = {{74, "+7", "Positions Match"},
                     {74, " 7 ", "Positions Match"},
                     {74, "007", "Position 74 Differs"},
                     {0, "12.50", "Position 0 Differs"},
                     {1999, "-3.3", "Position 1999 Differs"}};
        for (const auto &c : cases) {
            SCOPED_TRACE(c.value);
            // The old value goes back at the end of the row, so each row has a single difference
            // to find.
            const QString kept = positions.Posvalue(c.position);
            positions.setPosvalue(c.position, QString::fromLatin1(c.value));
            RecordingVerifyView view;
            verify(documents, VerifyTarget::Positions, view);
            EXPECT_EQ(view.result, QString::fromLatin1(c.result));
            positions.setPosvalue(c.position, kept);
        }
        // The name is compared too, and with its case. The changed name stays, which does not
        // disturb the parameter checks below.
        positions.PosDataNodeName = positions.PosDataNodeName.toUpper();
        RecordingVerifyView view;
        EXPECT_FALSE(verify(documents, VerifyTarget::Positions, view));
        EXPECT_EQ(view.result, LoadResString(521));

        clsParameters &set = *documents.parameters;
        set.setTitle(set.Title() + u'x');
        EXPECT_FALSE(verify(documents, VerifyTarget::Parameters, view));
        EXPECT_EQ(view.result, LoadResString(521));
        // The title is put back first, since the next check has to meet the changed parameter and
        // not the title.
        set.setTitle(set.Title().chopped(1));
        bool valid = false;
        const QString timeout = set.UnitParam(valid, QStringLiteral("TBTU"));
        // 256 is 0x0100, so the change leaves the low byte as it was and a comparison of low bytes
        // alone would miss it.
        set.setUnitParam(valid, QStringLiteral("TBTU"), timeout.toDouble() + 256);
        EXPECT_FALSE(verify(documents, VerifyTarget::Parameters, view));
        EXPECT_EQ(view.result, LoadResString(1781) + QStringLiteral(" 10"));
        EXPECT_EQ(view.stage, LoadResString(519));
    }
    EXPECT_TRUE(leftInTemp().isEmpty());
}

// A set just downloaded verifies equal whatever its title holds: commas inside it, at either
// end, or nothing else.
TEST_F(Verify, ASetJustDownloadedVerifiesEqualWhateverItsTitleHolds)
{
    const int unit = 2;
    online::TransferUnit documents = wholeUnit(unit, {});
    // "a,b,,c" has an empty part in the middle, ",first" one in front and "last," one behind. A
    // title split at its commas and joined without the empty parts would come back different.
    for (const char *title : {"Press 4, left side", "a,b,,c", ",first", "last,", ","}) {
        SCOPED_TRACE(title);
        documents.parameters->setTitle(QString::fromLatin1(title));
        documents.parameters->setDirty(false); // saved, so the download asks nothing
        download(documents, unit);
        RecordingVerifyView view;
        EXPECT_TRUE(verify(documents, VerifyTarget::Parameters, view)) << view.result.toStdString();
        EXPECT_EQ(view.result, LoadResString(530));
    }
    EXPECT_TRUE(leftInTemp().isEmpty());
}

// A verify whose upload fails says that it did not finish and why, also when the unit's reply
// was well-formed but short (nothing else says so then); the stage says the verify ended.
TEST_F(Verify, AFaultOrAStopEndsTheRunWithoutAResult)
{
    // The first reason is given when a request was refused, lost or answered with a damaged reply,
    // the second when the reply was in order but held too few bytes.
    const int unanswered = 1830;
    const int shortReply = 1829;
    const struct
    {
        int unit;
        VerifyTarget::Kind kind;
        const char *fault;
        int why;
    } cases[] = {
            {0, VerifyTarget::Positions, "endcode 1100 code=0101 after=5 times=1", unanswered},
            {4, VerifyTarget::Positions, "drop code=0201 after=3 times=1", unanswered},
            {0, VerifyTarget::Parameters, "corrupt words code=0201 after=1 times=1", unanswered},
            {3, VerifyTarget::Parameters, "endcode 1100 code=0201 after=2 times=1", unanswered},
            {0, VerifyTarget::Program, "endcode 3005 code=0330 times=1", unanswered},
            {2, VerifyTarget::Program, "transaction code=0331 times=1", unanswered},
            {4, VerifyTarget::Program, "endcode 1100 code=0201 after=5 times=1", unanswered},
            {2, VerifyTarget::Program, "short 3 code=0331 times=1", shortReply},
            {4, VerifyTarget::Positions, "short 100 code=0201 after=3 times=1", shortReply},
            {0, VerifyTarget::Parameters, "short 20 code=0201 after=1 times=1", shortReply},
            {4, VerifyTarget::Parameters, "short 20 code=0201 after=1 times=1", shortReply},
    };
    // The eleven rows use the numbers 21 to 31.
    int number = 20;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.fault);
        // A number the unit does not hold yet, so that no overwrite question comes.
        online::TransferUnit documents = wholeUnit(c.unit, {++number});
        download(documents, c.unit);
        // Set after the download, so that it strikes a request of the verify.
        fault(QString::fromLatin1(c.fault));
        for (int i = 0; i < 3; ++i)
            prompts.answer(MsgAnswer::Ok);
        const qsizetype before = prompts.messages().size();
        RecordingVerifyView view;
        EXPECT_FALSE(verify(documents, c.kind, view));
        EXPECT_TRUE(view.result.isEmpty()) << view.result.toStdString();
        // The stage is the same as after a difference; the empty result and the box are what show
        // that the run did not finish.
        EXPECT_EQ(view.stage, LoadResString(519));
        const QStringList shown = prompts.messages().mid(before);
        // Exactly once: a second box for the same failure would be as wrong as none.
        EXPECT_EQ(shown.count(LoadResString(1828).arg(LoadResString(c.why))), 1)
                << shown.join(u'|').toStdString();
        ASSERT_EQ(sim.control(QStringLiteral("clear")), QStringLiteral("OK"));
        drainAnswers();
    }
    // A stop during the upload of an LQ5 unit's positions sends the abort and ends the run.
    online::TransferUnit documents = wholeUnit(4, {});
    download(documents, 4);
    const QString before = status(4);
    // Built by hand instead of through verify(), because the callback needs the session to stop
    // it.
    VerifyTarget target;
    target.kind = VerifyTarget::Positions;
    target.model = documents.model;
    target.positions = documents.positions;
    RecordingVerifyView view;
    online::VerifySession session(target, view);
    view.onProgress = [&] {
        // The fourth width comes while the upload is still running, and the equality holds only
        // once, so there is a single stop. cancelClicked() returns false during the run and true
        // after it has ended.
        if (view.widths.size() == 4) {
            EXPECT_FALSE(session.cancelClicked());
        }
    };
    const qsizetype shownBefore = prompts.messages().size();
    session.load();
    session.RunVerify();
    EXPECT_FALSE(session.matched());
    EXPECT_TRUE(view.result.isEmpty());
    // After the user's own stop the stage is empty, unlike after a fault.
    EXPECT_TRUE(view.stage.isEmpty());
    EXPECT_EQ(prompts.messages().size(), shownBefore) << "the user's own stop is not reported";
    EXPECT_TRUE(session.cancelClicked());
    session.unload();
    // The unit's own status has to show that something reached it.
    EXPECT_NE(status(4), before);
    EXPECT_TRUE(leftInTemp().isEmpty());
}

TEST(VerifyItems, TheParameterAreasGiveTheLinesOfAParameterFile)
{
    QByteArray unit(online::UnitAreaBytes, '\0');
    unit.replace(0, 4, "Cell");
    // The name fills the first 64 bytes and two-byte words follow, high byte first. Item n starts
    // at 64 + 2(n - 1): bytes 64 and 65 give item 1 as "0002", and byte 99 is the low half of item
    // 18, "00AB".
    unit[64] = 0;
    unit[65] = 2;
    unit[99] = char(0xAB);
    const QStringList items = online::unitAreaItems(unit);
    ASSERT_EQ(items.size(), 21);
    EXPECT_EQ(items[0], QStringLiteral("Cell"));
    EXPECT_EQ(items[1], QStringLiteral("0002"));
    EXPECT_EQ(items[18], QStringLiteral("00AB"));
    // An area that is too short gives no items at all instead of a partial list.
    EXPECT_TRUE(online::unitAreaItems(unit.first(103)).isEmpty());

    QByteArray pair(online::AxisPairBytes, '\0');
    // Each axis takes 216 bytes, so this is byte 34 of the second axis. It is the high half of its
    // word and reads "0100".
    pair[216 + 34] = 1;
    for (const bool lq5 : {false, true}) {
        QList<int> groups;
        const QStringList axes = online::axisPairItems(pair, lq5, &groups);
        const int machine = lq5 ? 25 : 26;
        EXPECT_EQ(groups, (QList<int>{machine, 4, 20, 17, 9, machine, 4, 20, 17, 9}));
        // The other four groups make 4 + 20 + 17 + 9 = 50 items, so an axis has 75 items on LQ5
        // and 76 elsewhere. The changed word is item 12 of the second axis, 87 or 88 in the whole
        // list.
        ASSERT_EQ(axes.size(), 2 * (machine + 50));
        EXPECT_EQ(axes[machine + 50 + 12], QStringLiteral("0100"));
        EXPECT_EQ(axes[11], QStringLiteral("00000000"));
    }
    // One byte short of the 432 of two axes.
    EXPECT_TRUE(online::axisPairItems(pair.first(431), false).isEmpty());
    EXPECT_EQ(online::parameterGroupText(QStringLiteral("Z-axis zone parameters")), 1796);
    EXPECT_EQ(online::parameterGroupText(QStringLiteral("U-axis servo parameters")), 1802);
    // The axis letter is matched with its case; a name that is not known gives 0.
    EXPECT_EQ(online::parameterGroupText(QStringLiteral("x-axis zone parameters")), 0);

    QByteArray stream(64, 'T');
    // The length is passed because the text holds zero bytes, at which the constructor would
    // otherwise stop. The 64 bytes in front are skipped, blanks are removed, the empty piece
    // between two zeros is dropped, and so is "tail", which no zero ends.
    stream += QByteArray("N000 P007\0\0N001 G01 X1\0tail", 27);
    EXPECT_EQ(online::programLinesForVerify(stream),
              (QStringList{QStringLiteral("N000P007"), QStringLiteral("N001G01X1")}));
}

} // namespace
