// Scenario files of control commands: what a line may say, and a simulator program playing one.
#include "sim/ControlScript.h"
#include "tests/support/SimulatorProcess.h"

#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

using namespace velumo::sim;

namespace {

TEST(ControlScript, LinesAreCommandsSkippedOrHeldBack)
{
    const auto parsed = parseControlScript("# a scenario\n"
                                           "clock real\r\n"
                                           "\n"
                                           "  program 0 12  \n"
                                           "after 1500 run 0 12\n"
                                           "after 0 stop 0\n"
                                           "after  20  program 0 3 lines *   A  B\n");
    ASSERT_TRUE(std::holds_alternative<QList<ScriptLine>>(parsed));
    const auto &lines = std::get<QList<ScriptLine>>(parsed);
    ASSERT_EQ(lines.size(), 5);
    struct Case
    {
        qint64 afterMs;
        const char *command;
        int lineNumber;
    };
    // A line without "after" gets a delay of 0, the same as "after 0".
    const Case expected[] = {{0, "clock real", 2},
                             {0, "program 0 12", 4},
                             {1500, "run 0 12", 5},
                             {0, "stop 0", 6},
                             {20, "program 0 3 lines *   A  B", 7}};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(lines[i].afterMs, expected[i].afterMs);
        EXPECT_EQ(lines[i].command, QString::fromLatin1(expected[i].command));
        EXPECT_EQ(lines[i].lineNumber, expected[i].lineNumber);
    }
}

TEST(ControlScript, BadHoldsAreRefusedWithTheirLine)
{
    // In turn: a delay that is no number, a hold without a command, a negative delay, a delay too
    // large to accept, and a last line without its line break.
    const char *texts[] = {"ping\nafter soon ping\n", "after 100\n", "after -5 ping\n",
                           "after 99999999999 ping\n", "ping\nfault drop code=02"};
    for (const char *text : texts) {
        const auto parsed = parseControlScript(text);
        ASSERT_TRUE(std::holds_alternative<QString>(parsed)) << text;
        EXPECT_TRUE(std::get<QString>(parsed).startsWith(u"line ")) << text;
    }
    // A missing final line break is taken as a sign that the text was cut off. The shortened line
    // might otherwise be read as a different command, so the whole scenario is refused.
    const auto cut = parseControlScript("ping\nfault drop code=02");
    ASSERT_TRUE(std::holds_alternative<QString>(cut));
    // The blank after the 2 keeps a number such as 20 from matching.
    EXPECT_TRUE(std::get<QString>(cut).startsWith(u"line 2 ")) << "a line cut off";
    EXPECT_TRUE(std::holds_alternative<QList<ScriptLine>>(parseControlScript("ping\n\n")));
}

TEST(ControlScript, TheProgramPlaysAScenario)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("scenario.txt"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("program 0 12 2\nafter 300 power-cycle-required 0 on\n");
    // Closing the file writes out the buffered text, which the simulator needs because it reads
    // the file from another process.
    file.close();
    velumo::test::SimulatorProcess simulator;
    ASSERT_TRUE(simulator.start({"--unit", "0", "--model", "T310K-MV281", "--control-file", path}))
            << simulator.errorString().toStdString();
    // The command without a hold has taken effect once start returns, so its result is checked at
    // once. The held one comes 300 ms later, and the test polls for it for up to five seconds.
    EXPECT_TRUE(simulator.control(QStringLiteral("status 0")).contains(u"programs=1"));
    EXPECT_TRUE(QTest::qWaitFor(
            [&simulator] {
                return simulator.control(QStringLiteral("status 0")).contains(u"power-cycle=1");
            },
            5000));

    // Opening with WriteOnly alone empties the file, so nothing of the first scenario remains. The
    // new one runs number 99 without any program line before it.
    file.open(QIODevice::WriteOnly);
    file.write("run 0 99\n");
    file.close();
    velumo::test::SimulatorProcess refused;
    EXPECT_FALSE(
            refused.start({"--unit", "0", "--model", "T310K-MV281", "--control-file", path}, 5000))
            << "a command of the scenario that fails stops the program";

    file.open(QIODevice::WriteOnly);
    file.write("program 0 12 2\nafter 300 power-cycle-required 0");
    file.close();
    velumo::test::SimulatorProcess cut;
    EXPECT_FALSE(
            cut.start({"--unit", "0", "--model", "T310K-MV281", "--control-file", path}, 5000));
    EXPECT_TRUE(cut.errorString().contains(path + QStringLiteral(", line 2 ")))
            << cut.errorString().toStdString();
}

} // namespace
