// Black-box journey: a whole unit whose flash the parameters do not reach by themselves, sent
// without a flash write, power-cycled when the download asks for it, and read back: the set the
// unit gives back is the set that went down, title and every value; so it is again after a
// flash write and a second power cycle.
#include "tests/blackbox/UserSteps.h"

#include <QDir>
#include <QFileInfo>

namespace velumo::blackbox {
namespace {

// What the unit holds of a parameter set, as its file or a project file shows it: its title,
// model and values, from the title's line to the set's end (the description is the project's).
std::string heldByTheUnit(const QByteArray &text)
{
    const qsizetype title
            = text.indexOf("\r\nTitl", std::max(text.indexOf("\r\nFilQ"), qsizetype(0)));
    if (title < 0)
        return {};
    const qsizetype end = text.indexOf("\r\nFeoq", title);
    return text.mid(title + 2, end < 0 ? -1 : end - title).toStdString();
}

class UnitRoundTrip : public BlackBox
{
protected:
    // On-line > Upload from MC of the unit whose node is selected, All MC Files, in place of the
    // project's documents of the unit; then File > Save Project As to that file: the parameter
    // set as the saved project holds it.
    std::string uploadedSet(WindowId main, const QString &projectFile)
    {
        press(main, QStringLiteral("alt+l u"));
        const WindowId upload = waitForWindow(QStringLiteral("Upload"));
        if (!upload)
            return {};
        press(upload, QStringLiteral("alt+t"));
        const MessageBox replace = nextMessage(*this);
        EXPECT_TRUE(replace.text.contains(QStringLiteral("overwritten")))
                << replace.text.toStdString();
        press(replace.window, QStringLiteral("Return"));
        waitUntilGone(replace.window);
        closeTransfer(*this, nextMessage(*this, 60000), QStringLiteral("Upload complete"),
                      QStringLiteral("Upload"));
        press(main, QStringLiteral("alt+f s"));
        answerFileDialog(*this, QStringLiteral("Save Project As"), projectFile);
        EXPECT_TRUE(waitUntil([&] { return QFileInfo(projectFile).size() > 0; }))
                << "no project file " << projectFile.toStdString();
        return heldByTheUnit(contents(projectFile));
    }

    velumo::test::SimulatorProcess sim;
    const QString work = home() + QStringLiteral("/work");
};

TEST_F(UnitRoundTrip, ParametersComeBackAfterThePowerCycleTheDownloadAsksFor)
{
    ASSERT_TRUE(QDir().mkpath(work));
    ASSERT_TRUE(startUnit(sim, QStringLiteral("LQ5W-MV481"),
                          {QStringLiteral("--state"), home() + QStringLiteral("/flash")}));
    const WindowId main = laterStart(*this);
    ASSERT_NE(main, 0u);
    newPlc(*this, main, QStringLiteral("Press"), QStringLiteral("LQ5H"), sim.port());
    newUnit(*this, main, QStringLiteral("Press"), QStringLiteral("Spindle"), false,
            QStringLiteral("LQ5W-MV481"));

    // The default set under a title of its own (File > Properties of its window; Window > Close
    // All then).
    ASSERT_TRUE(selectNode(*this, main, QStringLiteral("Parameter")));
    press(main, QStringLiteral("Return"));
    waitForText(main, QStringLiteral("Memory (Param|Range)"));
    press(main, QStringLiteral("alt+f r"));
    const WindowId properties = waitForWindow(QStringLiteral("Properties"));
    ASSERT_NE(properties, 0u);
    press(properties, QStringLiteral("ctrl+a"));
    typeInto(properties, QStringLiteral("Cutter Set 7"));
    press(properties, QStringLiteral("Return"));
    EXPECT_TRUE(waitUntilGone(properties));
    press(main, QStringLiteral("alt+w l"));
    EXPECT_TRUE(waitUntil([&] { return !readWindow(main).contains(u"Memory"); }, StepWaitMs));

    // Everything down, the flash write left unticked; the unit power-cycled when asked.
    const QString sent = work + QStringLiteral("/Spindle.mcq");
    ASSERT_TRUE(downloadWithPowerCycle(*this, main, QStringLiteral("Spindle"), sent, sim));
    const std::string before = heldByTheUnit(contents(sent));
    ASSERT_FALSE(before.empty());

    // Everything up again (the download left the unit's node selected): the set the download
    // saved and sent.
    EXPECT_EQ(uploadedSet(main, work + QStringLiteral("/Uploaded.mci")), before);

    // Written to the unit's flash, all three kinds, and the unit power-cycled once more. The
    // window opens with the parameters and positions ticked, which the download put outside the
    // flash; the programs' box, first in line, is ticked too.
    press(main, QStringLiteral("alt+l r"));
    const WindowId flash = waitForWindow(QStringLiteral("Flash Memory Write"));
    ASSERT_NE(flash, 0u);
    press(flash, QStringLiteral("space alt+t"));
    closeTransfer(*this, nextMessage(*this, 60000), QStringLiteral("Flashwrite to memory complete"),
                  QStringLiteral("Flash Memory Write"));
    EXPECT_TRUE(sim.control(QStringLiteral("power-cycle 0")).startsWith(QStringLiteral("OK")));
    // The save selected the project's node; the unit's node, selected before it, is clicked.
    ASSERT_TRUE(selectNode(*this, main, QStringLiteral("Spindle")));
    EXPECT_EQ(uploadedSet(main, work + QStringLiteral("/Flashed.mci")), before);
    EXPECT_EQ(exitProgram(*this, main), 0);
}

} // namespace
} // namespace velumo::blackbox
