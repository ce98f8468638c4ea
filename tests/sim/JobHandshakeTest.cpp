// The download script's handshake with an LQ unit over loopback frames, the programs a unit can
// be given to hold, and the power-cycle answers a test can force.
#include "SimFrames.h"

#include "sim/EndCodes.h"
#include "tests/support/SimulatorProcess.h"

#include <gtest/gtest.h>

using namespace velumo::sim;
using velumo::sim::test::be16;
using velumo::sim::test::hex;
using velumo::sim::test::LoopbackUnits;
using velumo::sim::test::ReplyView;
using velumo::sim::test::word;
using velumo::test::SimulatorProcess;

namespace {

// Units 0 RN700-MV481, 1 LQ5W-MV481 (at 129), 2 T310K-MV281.
class UnitsOverFrames : public ::testing::Test
{
protected:
    void control(const QString &command)
    {
        ASSERT_TRUE(units.control(command).startsWith(u"OK")) << command.toStdString();
    }

    quint16 commandWord(const char *word)
    {
        return units.ask(0x0202, 129, hex("7000") + hex(word) + hex("00020001")).endCode;
    }

    quint16 jobRequest() { return word(units.ask(0x0201, 129, hex("500400000002")).data, 6); }

    // One program of one block into the LQ unit, as the program download sends it.
    quint16 downloadLq(int program)
    {
        QByteArray stream(64, '\0');
        stream += "N000 P" + QByteArray::number(program).rightJustified(3, '0') + " XY";
        stream += '\0';
        stream += QByteArrayLiteral("N001 G01 X1.000") + '\0';
        return units
                .ask(0x0202, 129,
                     be16(0x3000 + program) + be16(0) + be16(0x8000 | int(stream.size())) + stream)
                .endCode;
    }

    LoopbackUnits units{{{0, QStringLiteral("RN700-MV481")},
                         {1, QStringLiteral("LQ5W-MV481")},
                         {2, QStringLiteral("T310K-MV281")}}};
};

TEST_F(UnitsOverFrames, TheScriptHandshakeIsLoggedAndAnswered)
{
    struct Case
    {
        const char *request; // the job request word and how it is held
        quint16 asked;       // the word the script reads
        QList<int> programs; // downloaded after the delete-all
        bool positions;      // a position block is written
        const char *reply;   // the command word the tool answers with
        const char *logged;  // the unit's record of it
        quint16 after;       // the request word afterwards
        quint8 taskStatus;   // 0601 byte 0 afterwards
    };
    // clang-format off
    const Case cases[] = {
        {"000C", 12, {12, 30}, true, "0105",
         "job=12 reply=0105 programs=12,30 positions=yes", 0, 0x11},
        // Not found: nothing is deleted, the programs of the last job stay.
        {"2711 hold", 10001, {}, false, "0106",
         "job=10001 reply=0106 programs=12,30 positions=no", 0x2711, 0x00},
        {"0005", 5, {7}, false, "0105",
         "job=5 reply=0105 programs=7 positions=no", 0, 0x11},
    };
    // clang-format on
    for (const Case &c : cases) {
        SCOPED_TRACE(c.request);
        control(QStringLiteral("job-request 1 ") + QString::fromLatin1(c.request));
        // Each turn of the script: abort, read the request, delete everything, download.
        ASSERT_EQ(commandWord("0000"), endcode::Ok);
        EXPECT_EQ(jobRequest(), c.asked);
        if (!c.programs.isEmpty() || c.positions) {
            ASSERT_EQ(commandWord("0999"), endcode::Ok);
        }
        for (int program : c.programs)
            ASSERT_EQ(downloadLq(program), endcode::Ok);
        if (c.positions) {
            ASSERT_EQ(units.ask(0x0202, 129, hex("100000408008") + hex("0000000100000002")).endCode,
                      endcode::Ok);
        }
        // A downloaded job is answered after one more abort.
        if (QByteArray(c.reply) == "0105") {
            ASSERT_EQ(commandWord("0000"), endcode::Ok);
        }
        ASSERT_EQ(commandWord(c.reply), endcode::Ok);
        const QString log = units.control(QStringLiteral("jobs 1"));
        EXPECT_TRUE(log.endsWith(QString::fromLatin1(c.logged))) << log.toStdString();
        EXPECT_EQ(jobRequest(), c.after);
        EXPECT_EQ(quint8(units.ask(0x0601, 129).data[0]), c.taskStatus)
                << "a downloaded job starts running";
    }
}

TEST_F(UnitsOverFrames, PowerCycleAnswersCanBeForced)
{
    struct Case
    {
        const char *step;
        bool required;
    };
    const Case steps[] = {
            {"", false},
            {"power-cycle-required %1 on", true},
            {"power-cycle-required %1 off", false},
            {"write", true},
            {"power-cycle %1", false},
    };
    for (int unit : {0, 1, 2}) {
        for (const Case &step : steps) {
            SCOPED_TRACE(testing::Message() << "unit " << unit << " step " << step.step);
            const bool lq = unit == 1;
            if (QByteArray(step.step) == "write") {
                // The unit area of the parameters, as the parameter download writes it.
                const QByteArray header = lq ? hex("000000000068") : hex("C0000000001A");
                ASSERT_EQ(
                        units.ask(0x0202, lq ? 129 : unit, header + QByteArray(104, '\0')).endCode,
                        endcode::Ok);
            } else if (*step.step) {
                control(QString::fromLatin1(step.step).arg(unit));
            }
            if (lq) {
                // Data bytes 6-7 of the 5001 read: exactly 11.
                const auto reply = units.ask(0x0201, 129, hex("500100000012"));
                EXPECT_EQ(word(reply.data, 6), step.required ? 11 : 0);
                continue;
            }
            // The FAL word in bytes 2-3 of area 82, whose hex text ends in "11".
            const auto addresses
                    = units.ask(0x0220, 16, hex("00") + char(0x10 + unit) + hex("4D430000000C"));
            const auto reply
                    = units.ask(0x0101, 16, hex("82") + addresses.data.mid(22, 2) + hex("00000A"));
            EXPECT_EQ(word(reply.data, 2), step.required ? 0x0111 : 0);
        }
    }
}

TEST_F(UnitsOverFrames, SeededProgramsAppearInTheDirectories)
{
    control(QStringLiteral("program 0 12"));
    control(QStringLiteral("program 0 40 2"));
    control(QStringLiteral("program 1 12 lines N000 P012 XYZU|N001 G01 X5|N002 G01 X0"));
    control(QStringLiteral("program 2 7 0"));
    struct Case
    {
        quint16 destination;
        const char *countRead;
        const char *listRead;
        int count;
        int firstNumber;
        int firstWord; // the number of compiled lines
    };
    const Case cases[] = {
            {0, "801100000003", "80110006000A", 2, 12, 6},
            {129, "200100000006", "200100000010", 1, 12, 3},
            {2, "801100000003", "801100060005", 1, 7, 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.destination);
        const ReplyView count = units.ask(0x0201, c.destination, hex(c.countRead));
        ASSERT_EQ(count.endCode, endcode::Ok);
        EXPECT_EQ(word(count.data, 6), c.count);
        const ReplyView list = units.ask(0x0201, c.destination, hex(c.listRead));
        // LQ entries start at area byte 6 (data 12); the others' reads start at the entries.
        const int entry = c.destination >= 128 ? 12 : 6;
        EXPECT_EQ(word(list.data, entry) & 0x0FFF, c.firstNumber);
        EXPECT_EQ(word(list.data, entry + 2), c.firstWord);
    }
    // What was seeded can be uploaded like anything downloaded.
    const ReplyView block = units.ask(0x0201, 129, hex("300C00000200"));
    ASSERT_EQ(block.endCode, endcode::Ok);
    EXPECT_EQ(block.data.mid(6 + 64, 15), QByteArray("N000 P012 XYZU\0", 15));
}

TEST(SimulatorProgram, SeedsProgramsFromTheCommandLine)
{
    SimulatorProcess simulator;
    ASSERT_TRUE(simulator.start({"--unit", "3", "--model", "RN700-MV281", "--control",
                                 "program 3 12", "--control", "program 3 13 1", "--control",
                                 "clock manual", "--control", "run 3 12 block-ms=50"}))
            << simulator.errorString().toStdString();
    EXPECT_TRUE(simulator.control(QStringLiteral("status 3")).contains(u"programs=2"));
    EXPECT_TRUE(simulator.control(QStringLiteral("run-status 3"))
                        .startsWith(u"OK task1=on program=12 block=0"));
    EXPECT_TRUE(simulator.control(QStringLiteral("advance 100")).startsWith(u"OK now="));
}

} // namespace
