// Program download and upload against the unit simulator: each model stores a program of
// several blocks and gives it back; a number outside the unit's range, a cancel and refused
// replies end the transfer without a false success.
#include "gcode/clsGCodeProgram.h"

#include "comms/AccessRight.h"
#include "comms/CorvaneInterface.h"
#include "core/DocumentHost.h"
#include "tests/support/UnitLinkFixture.h"

using namespace velumo;

namespace {

class WidthLabel : public ProgressLabel
{
public:
    std::vector<int> widths;
    // Keeps each width in order, so a test can read where the progress bar ended without a real
    // widget.
    void setWidth(int width) override { widths.push_back(width); }
};

QStringList compiledProgram(int number, int lines)
{
    // The program number is padded to three digits, so 12 gives "N000 P012 XY" as the first line.
    QStringList compiled{QStringLiteral("N000 P%1 XY").arg(number, 3, 10, QChar(u'0'))};
    for (int n = 1; n < lines - 1; ++n)
        compiled << QStringLiteral("N%1 G01 X%2.5 Y-3").arg(n, 3, 10, QChar(u'0')).arg(n);
    compiled << QStringLiteral("N%1 G79").arg(lines - 1, 3, 10, QChar(u'0'));
    return compiled;
}

class ProgramTransfer : public velumo::testing::UnitLinkFixture
{
protected:
    // Puts the compiled lines straight into the program, so a transfer can be tested without rules
    // or a compile run.
    void load(clsGCodeProgram &program, int number, int lines)
    {
        program.nProgNo = qint16(number);
        program.sTitle = QStringLiteral("Cycle %1").arg(number);
        program.vCompiledLines = compiledProgram(number, lines);
    }
};

TEST_F(ProgramTransfer, EveryModelStoresAProgramAndGivesItBack)
{
    for (int unit = 0; unit < velumo::testing::SimulatedModels.size(); ++unit) {
        const QString model = velumo::testing::SimulatedModels[unit];
        SCOPED_TRACE(model.toStdString());
        selectUnit(unit);
        // Access has to be acquired before the transfer; stopping here keeps a failed acquisition
        // from looking like a failed download.
        ASSERT_TRUE(CorvaneInterface::CrvAccessAcq());
        // The counter lives in data shared by the whole loop, so only its growth since this point
        // says something about this model's download.
        const quint32 writes = CorvaneInterface::data().WritesMaybeTaken;
        clsGCodeProgram program;
        load(program, 12, 60);
        WidthLabel label;
        program.ProgressInd(&label);
        // The length given here is the scale of the bar: a complete transfer ends at 45 below it,
        // here at 955.
        program.ProgressLen(1000);
        ASSERT_TRUE(program.Dload(QStringLiteral("D")));
        EXPECT_EQ(label.widths.back(), 1000 - 45);
        // The transfer learns that the unit's memory changed (its flash reminder rests on it).
        EXPECT_GT(CorvaneInterface::data().WritesMaybeTaken, writes);

        clsGCodeProgram back;
        back.ProgressInd(&label);
        back.ProgressLen(1000);
        // The key is P, the program number in three digits and the line count in four: program 12
        // with 60 lines is P0120060. On success the same key gives the file name.
        ASSERT_TRUE(back.ULoadToMemory(QStringLiteral("P0120060")));
        EXPECT_EQ(back.sTitle, QStringLiteral("Cycle 12"));
        EXPECT_EQ(back.nProgNo, 12);
        // What went out as compiled lines comes back as program text, so equality here covers the
        // joining of lines that were cut at a block border.
        EXPECT_EQ(back.sGCodeTextLine, program.vCompiledLines);
        EXPECT_EQ(back.sFilename, QStringLiteral("P0120060.mcp"));
        EXPECT_EQ(label.widths.back(), 1000 - 45);
    }
}

TEST_F(ProgramTransfer, AProgramWithoutAValidNumberIsNeverSent)
{
    // A new program starts at -1, so the first value also covers one that was never given a
    // number. The other two lie above the range, 1000 being one past the largest three-digit
    // number.
    for (const qint16 number : {qint16(-1), qint16(1000), qint16(4096)}) {
        for (const int unit : {0, 3}) {
            selectUnit(unit);
            clsGCodeProgram program;
            load(program, 1, 3);
            program.nProgNo = number;
            // An unchanged transaction number shows that the refusal came before anything was
            // sent, not from the unit.
            const qint32 before = CorvaneInterface::data().TransactionNumber;
            EXPECT_FALSE(program.Dload(QStringLiteral("E")));
            EXPECT_EQ(CorvaneInterface::data().TransactionNumber, before);
        }
    }
    EXPECT_TRUE(
            logTexts().contains(QStringLiteral("clsGCodeProgram Dload program number -1 refused")));
}

TEST_F(ProgramTransfer, ACancelSendsTheLqUnitOnlyItsAbort)
{
    selectUnit(4);
    clsGCodeProgram program;
    load(program, 3, 3);
    // The cancel is set before the transfer starts and stays set: the later download and upload on
    // unit 0 are stopped by this same call.
    program.CmdLink(true);
    EXPECT_FALSE(program.Dload(QStringLiteral("D")));
    // The LQ unit still gets one message, its abort, which the simulator counts. Unit 0 below gets
    // none at all.
    EXPECT_TRUE(status(4).contains(QStringLiteral("aborts=1"))) << status(4).toStdString();

    selectUnit(0);
    const qint32 before = CorvaneInterface::data().TransactionNumber;
    EXPECT_FALSE(program.Dload(QStringLiteral("D")));
    EXPECT_EQ(CorvaneInterface::data().TransactionNumber, before);
    EXPECT_FALSE(program.ULoadToMemory(QStringLiteral("P0030003")));
    EXPECT_EQ(CorvaneInterface::data().TransactionNumber, before);
}

TEST_F(ProgramTransfer, AnEmptyKeySendsNothingAndChangesNothing)
{
    clsGCodeProgram program;
    const qint32 before = CorvaneInterface::data().TransactionNumber;
    // An empty key counts as success with nothing to do, and the program keeps its starting number
    // of -1.
    EXPECT_TRUE(program.ULoadToMemory(QString()));
    EXPECT_EQ(CorvaneInterface::data().TransactionNumber, before);
    EXPECT_EQ(program.nProgNo, -1);
    // A key whose number part is not numeric fails instead, also before any transaction.
    EXPECT_FALSE(program.ULoadToMemory(QStringLiteral("Pabc0003")));
    EXPECT_EQ(CorvaneInterface::data().TransactionNumber, before);
}

TEST_F(ProgramTransfer, RefusedRepliesEndTheTransferWithTheirLogLine)
{
    // The log line names the step of the transfer, not the command the unit refused: on units 3
    // and 4 the fault sits on 0202 and 0201, yet the log says Crv0333 and Crv0331.
    const struct
    {
        int unit;
        const char *fault;
        bool download;
        const char *log;
    } cases[] = {
            {0, "endcode 1100 code=0332 times=1", true, "clsGCodeProgram Dload Crv0332 fail"},
            {1, "endcode 1100 code=0333 after=1 times=1", true,
             "clsGCodeProgram Dload Crv0333 fail"},
            {3, "endcode 1100 code=0202 after=2 times=1", true,
             "clsGCodeProgram Dload Crv0333 fail"},
            {0, "endcode 1100 code=0331 after=1 times=1", false,
             "clsGCodeProgram ULoadToMemory Crv0331 fail"},
            {2, "endcode 1100 code=0330 times=1", false,
             "clsGCodeProgram ULoadToMemory Crv0330 fail"},
            {4, "endcode 1100 code=0201 after=1 times=1", false,
             "clsGCodeProgram ULoadToMemory Crv0331 fail"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.fault);
        selectUnit(c.unit);
        ASSERT_TRUE(CorvaneInterface::CrvAccessAcq());
        clsGCodeProgram stored;
        load(stored, 7, 60);
        // The program is first stored without a fault, so the upload cases have something to
        // fetch. The fault is set only afterwards, or it could strike this preparing download.
        ASSERT_TRUE(stored.Dload(QStringLiteral("D")));
        ASSERT_EQ(sim.control(QStringLiteral("clear")), QStringLiteral("OK"));
        fault(QString::fromLatin1(c.fault));
        // The answer has to be ready before the transfer, because a prompt raised by the failure
        // appears while the call is still running.
        prompts.answer(MsgAnswer::Ok);
        clsGCodeProgram program;
        if (c.download)
            load(program, 7, 60);
        EXPECT_FALSE(c.download ? program.Dload(QStringLiteral("E"))
                                : program.ULoadToMemory(QStringLiteral("P0070060")));
        if (!c.download) {
            // A failed upload leaves no partial program, even when the refusal comes after an
            // earlier step succeeded. The text is then a list with one empty line, not an empty
            // list.
            EXPECT_TRUE(program.sTitle.isEmpty());
            EXPECT_EQ(program.sGCodeTextLine, QStringList{QString()});
        }
        EXPECT_TRUE(logTexts().contains(QString::fromLatin1(c.log)));
    }
}

} // namespace
