// Closing the project, a new project and opening another all throw the open project's units
// away, with the only record of what they hold until a flash write: the real main window asks
// first, as at File > Exit.
#include "core/PendingFlashAreas.h"
#include "platform/StringTable.h"
#include "tests/mainwindow/LoadedMainWindow.h"

namespace velumo::testing {
namespace {

// One table-driven test runs every way of replacing the project through the real menus. Each case
// loads a project, optionally marks its unit as awaiting a flash write, queues the answers, runs
// the command and compares the messages that appeared. Answering No must leave project, tree and
// flags untouched, while Yes must lead on to the save question and then to the replacement. The
// window and the global project state are torn down by hand after each case, because the next
// load() starts from nothing.
class UnflashedProjectReplace : public LoadedMainWindow
{
protected:
    // The question File > Exit asks of the unit "Spindle" holding downloaded positions.
    QString flashQuestion() const
    {
        // Reads the first PLC and its first unit of the project open at the time of the call, and
        // expects exactly one unit line between strings 381 and 337.
        const auto &plc = currentProject()->colPLCs().at(0);
        const auto &unit = plc->colMCunit.at(0);
        return LoadResString(381) + QStringLiteral(".\n") + plc->PLCNodeName + QStringLiteral(" / ")
               + unit->MCNodeName + QStringLiteral(": ") + flashAreaName(FlashArea::Positions)
               + u'\n' + LoadResString(337);
    }
    // A click on the File menu's entry for a recent file, as the menu lists it.
    void clickRecentFile(const QString &file)
    {
        Trnx::AddToMRUList(file);
        // The band is raised as opened before the lookup, so that the menu can list the file just
        // added; the entry is then found by its path.
        main->menuBar()->raiseBandOpened(main->menuBar()->band(QStringLiteral("FileMenu")));
        MenuTool *entry = main->menuBar()->tool(QStringLiteral("FileMenu"), file);
        // A failed ASSERT leaves this helper only, so the calling test carries on to its own
        // checks.
        ASSERT_NE(entry, nullptr) << "no recent-file entry";
        main->DispatchToolClick(entry);
    }
};

TEST_F(UnflashedProjectReplace, EachWayOfReplacingTheProjectAsksAboutUnitsAwaitingAFlashWrite)
{
    enum class Way { Close, New, Open, Recent };
    struct Case
    {
        const char *what;
        Way way;
        bool unitWaits;
        // Not queued when unitWaits is false, so the Yes in the last two rows has no effect.
        MsgAnswer answer; // to the flash question
    };
    const Case cases[] = {
            {"Close Project, No", Way::Close, true, MsgAnswer::No},
            {"Close Project, Yes", Way::Close, true, MsgAnswer::Yes},
            {"New Project, No", Way::New, true, MsgAnswer::No},
            {"New Project, Yes", Way::New, true, MsgAnswer::Yes},
            {"File > Open, No", Way::Open, true, MsgAnswer::No},
            {"File > Open, Yes", Way::Open, true, MsgAnswer::Yes},
            {"a recent project, No", Way::Recent, true, MsgAnswer::No},
            {"a recent project, Yes", Way::Recent, true, MsgAnswer::Yes},
            {"Close Project, no unit waits", Way::Close, false, MsgAnswer::Yes},
            {"File > Open, no unit waits", Way::Open, false, MsgAnswer::Yes},
    };
    const QString line = savedProject(QStringLiteral("Line3.mci"));
    const QString other = savedProject(QStringLiteral("Other.mci"));
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        load({line});
        // Holding the old project keeps it and its unit alive after a replacement. The identity
        // checks stay meaningful, and the unit's flag can still be lowered at the end.
        const std::shared_ptr<TreeClass> before = currentProject();
        ASSERT_EQ(before->ProjFile, line);
        const auto &unit = before->colPLCs().at(0)->colMCunit.at(0);
        if (c.unitWaits)
            unit->pendingFlash.raise(FlashArea::Positions);
        // Built before the command, as a replacement changes what currentProject() returns.
        const QString question = flashQuestion();
        main->SetMenus(0);
        const int nodes = main->projectTree().Count();
        // Makes the save question due, so the test can see that it comes after the flash question,
        // or alone when no unit waits.
        Trnx::values().bProjectChanged = true;
        const qsizetype shownBefore = user().messages().size();
        if (c.way == Way::Open)
            user().answerFile(other);
        // Answers are queued in the order the questions come: a waiting unit with No queues just
        // No, one with Yes queues Yes then No, and a unit that does not wait queues a single No
        // for the save question.
        if (c.unitWaits)
            user().answer(c.answer);
        if (!c.unitWaits || c.answer == MsgAnswer::Yes)
            user().answer(MsgAnswer::No); // to the save question that follows
        switch (c.way) {
        case Way::Close:
            click("MenuFileCloseProject");
            break;
        case Way::New:
            click("MenuFileNewProject");
            break;
        case Way::Open:
            click("MenuFileOpen");
            break;
        case Way::Recent:
            clickRecentFile(other);
            break;
        }
        // Drops whatever was shown while loading, so only this command's messages are compared.
        const QStringList shown = user().messages().mid(shownBefore);
        const std::string seen = shown.join(u'|').toStdString();
        if (c.unitWaits && c.answer == MsgAnswer::No) {
            // The whole list is compared, so a save question after the refusal would fail too.
            EXPECT_EQ(shown, QStringList{question}) << seen;
            EXPECT_EQ(currentProject(), before) << "the project was replaced";
            EXPECT_EQ(currentProject()->ProjFile, line);
            EXPECT_TRUE(unit->pendingFlash.holds(FlashArea::Positions));
            EXPECT_TRUE(Trnx::values().bProjectChanged) << "the changes are still to be saved";
            EXPECT_EQ(main->projectTree().Count(), nodes) << "the tree lost some of the project";
        } else {
            EXPECT_EQ(shown.size(), c.unitWaits ? 2 : 1) << seen;
            if (c.unitWaits)
                EXPECT_EQ(shown.value(0), question);
            // The save question must be the last message: index 1 after a flash question, index 0
            // without one. For an index out of range value() gives an empty string, so a missing
            // message fails the check instead of stopping the run.
            EXPECT_TRUE(shown.value(shown.size() - 1).startsWith(LoadResString(592)))
                    << "then the save question";
            EXPECT_NE(currentProject(), before) << "the project stayed";
        }
        EXPECT_TRUE(user().allAnswersUsed());
        // The next case starts the program anew; the exit has nothing left to ask.
        unit->pendingFlash.lower(FlashArea::Positions);
        Trnx::values().bProjectChanged = false;
        EXPECT_TRUE(main->close());
        delete main.data();
        // These live outside the window, so deleting it does not reset them; left alone, the next
        // case would begin with this one's project, selection and flags.
        setCurrentProject(nullptr);
        setObCurrentPLC(nullptr);
        clearObCurrentMC();
        Trnx::projectFlags() = Trnx::ProjectFlags{};
    }
}

} // namespace
} // namespace velumo::testing
