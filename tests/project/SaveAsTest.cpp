/*
 * Drives SaveProjectAs through scripted answers and checks the name, the host's flags and the file
 * that result. The path is: ask for a file, ask again if it exists, write in the format of the
 * chosen filter, and take over the new name and flags once the write has succeeded. Answers are
 * queued in the order the prompts appear, so a changed order of questions breaks these tests. The
 * exporter for the older format is static and shared by all projects.
 */
#include "ProjectFixture.h"

#include "core/ProgramValues.h"
#include "platform/StringTable.h"

using namespace velumo;
using namespace velumo::testing;

namespace {

class SaveAs : public ProjectFixture
{
protected:
    SaveAs()
    {
        // Starts as a new project with a default name that has not been written to disk.
        project.ProjFile = path("Project1.mci");
        host.setNewProjStatus(true);
        Trnx::values().LastUsedPath = dir.path() + QLatin1Char('/');
    }
    // The exporter set by a test captures that test's locals by reference, so it must be gone
    // before another test can call it.
    ~SaveAs() override { TreeClass::setOlderFormatExporter({}); }

    TreeClass project;
};

TEST_F(SaveAs, CancelKeepsTheDefaultName)
{
    // An empty file name stands for a cancelled dialog.
    prompts.answerFile(QString());
    EXPECT_FALSE(project.SaveProjectAs());
    EXPECT_EQ(project.ProjFile, path("Project1.mci"));
    ASSERT_EQ(prompts.asked().size(), 1u);
    const FileRequest &dialog = prompts.asked()[0].file;
    EXPECT_EQ(dialog.title, LoadResString(1666));
    EXPECT_EQ(dialog.fileName, QStringLiteral("Project1"));
    EXPECT_EQ(dialog.folder, dir.path() + QLatin1Char('/'));
    EXPECT_EQ(dialog.filter,
              LoadResString(1950) + " (*.mci)|*.mci|" + LoadResString(1949) + " (*.mcx)|*.mcx");
    // Filters count from 1: the first is *.mci, the second *.mcx.
    EXPECT_EQ(dialog.filterIndex, 1);
    // The dialog leaves the overwrite question alone because SaveProjectAs asks it itself, with
    // the text checked further down.
    EXPECT_FALSE(dialog.confirmOverwrite);
}

TEST_F(SaveAs, ANewNameIsSavedWithoutAQuestion)
{
    const QString target = path("Rig.mci");
    prompts.answerFile(target, 1);
    EXPECT_TRUE(project.SaveProjectAs());
    EXPECT_EQ(project.ProjFile, target);
    EXPECT_TRUE(QFile::exists(target));
    EXPECT_FALSE(host.newProjStatus());
    EXPECT_FALSE(host.oldVersionProjectLoaded());
    EXPECT_EQ(Trnx::values().LastUsedPath, dir.path() + QLatin1Char('/'));
    // The file dialog is the one prompt; a free name brings no second question.
    EXPECT_EQ(prompts.asked().size(), 1u);
}

TEST_F(SaveAs, AnExistingFileIsReplacedOnlyOnYes)
{
    // A hidden file is asked about too.
    const QString target = writeLines(QStringLiteral(".Hidden.MCI"), {"old"});
    // No goes back to the file dialog and Cancel ends the save, which makes four prompts: file,
    // question, file, question.
    prompts.answerFile(target).answer(MsgAnswer::No).answerFile(target).answer(MsgAnswer::Cancel);
    EXPECT_FALSE(project.SaveProjectAs());
    EXPECT_EQ(lines(target), QStringList{"old"});
    ASSERT_EQ(prompts.asked().size(), 4u);
    EXPECT_EQ(prompts.asked()[1].message.text, LoadResString(910) + QStringLiteral(".Hidden.MCI"));
    EXPECT_EQ(prompts.asked()[1].message.buttons, MsgButtons::YesNoCancel);
    EXPECT_EQ(prompts.asked()[1].message.icon, MsgIcon::Question);
    // The dialog is set up again from the project's own name, not the one typed.
    EXPECT_EQ(prompts.asked()[2].file.fileName, QStringLiteral("Project1"));
    EXPECT_EQ(project.ProjFile, path("Project1.mci"));

    prompts.answerFile(target).answer(MsgAnswer::Yes);
    EXPECT_TRUE(project.SaveProjectAs());
    EXPECT_NE(lines(target), QStringList{"old"});
}

TEST_F(SaveAs, ProposedNameLosesItsProjectExtensionInAnyCase)
{
    struct Case
    {
        QString file, proposed;
    };
    // The extensions mci and mcx are dropped whatever their case. Any other one counts as part of
    // the name, so Rig.mca stays whole.
    const Case cases[] = {{"/a/Rig.MCI", "Rig"},
                          {"/a/Rig.McX", "Rig"},
                          {"/a/Rig.mca", "Rig.mca"},
                          {"/a/Rig", "Rig"}};
    for (const auto &c : cases) {
        // Each pass has its own prompts, so asked()[0] is the dialog of this pass and not of the
        // first.
        ScriptedPrompts responder;
        responder.answerFile(QString());
        project.ProjFile = c.file;
        host.setNewProjStatus(false);
        EXPECT_FALSE(project.SaveProjectAs());
        EXPECT_EQ(responder.asked()[0].file.fileName, c.proposed) << c.file.toStdString();
    }
    ScriptedPrompts responder;
    responder.answerFile(QString());
    // With a project of the older version loaded, the dialog proposes no name.
    host.setOldVersionProjectLoaded(true);
    EXPECT_FALSE(project.SaveProjectAs());
    EXPECT_TRUE(responder.asked()[0].file.fileName.isEmpty());
}

TEST_F(SaveAs, TheChosenFilterDecidesTheFormat)
{
    QString exportedTo;
    TreeClass::setOlderFormatExporter([&](TreeClass &, const QString &file) {
        exportedTo = file;
        return true;
    });
    const QString olderName = path("Older.mci");
    // The name ends in .mci but filter 2 is chosen, and the older format is used. Below it is the
    // reverse: an .mcx name with filter 1 gets the current format, seen by its first line.
    prompts.answerFile(olderName, 2);
    EXPECT_TRUE(project.SaveProjectAs());
    EXPECT_EQ(exportedTo, olderName);
    EXPECT_FALSE(QFile::exists(olderName));
    EXPECT_TRUE(host.oldVersionProjectLoaded());
    EXPECT_EQ(project.ProjFile, olderName);

    const QString currentName = path("Current.mcx");
    prompts.answerFile(currentName, 1);
    EXPECT_TRUE(project.SaveProjectAs());
    EXPECT_TRUE(lines(currentName).value(0).startsWith(QLatin1String("Idntmci")));
    EXPECT_FALSE(host.oldVersionProjectLoaded());
}

// A save that failed leaves the project's name and flags as they were, so the next save does
// not go to a file that never received a good one.
TEST_F(SaveAs, AFailedSaveChangesNeitherNameNorFlags)
{
    // All values start out different from what a successful save would leave, so any change made
    // too early would show.
    host.setNewProjStatus(false);
    project.ProjFile = path("Kept.mci");
    host.setProjectNeedsSaveAs(true);
    host.setOldVersionProjectLoaded(true);
    // The folder does not exist, so the write fails; the Ok answers the message about it.
    prompts.answerFile(path("missing-folder/New.mci"), 1).answer(MsgAnswer::Ok);
    EXPECT_FALSE(project.SaveProjectAs());
    EXPECT_EQ(project.ProjFile, path("Kept.mci"));
    EXPECT_TRUE(host.projectNeedsSaveAs());
    EXPECT_TRUE(host.oldVersionProjectLoaded());

    // A failed older-format write reports failure, never success.
    prompts.answerFile(path("missing-folder/Old.mcx"), 2).answer(MsgAnswer::Ok);
    EXPECT_FALSE(project.SaveProjectAs());
    EXPECT_EQ(project.ProjFile, path("Kept.mci"));
    EXPECT_TRUE(prompts.messages().last().startsWith(LoadResString(968)));
}

TEST_F(SaveAs, LinkedProjectWithoutTheSuitesDialogSavesNothing)
{
    // Being created later, this host replaces the fixture's as the registered one, and the project
    // sees itself as linked. The save then ends before the file dialog or any message is shown.
    class LinkedHost : public RecordingProjectHost
    {
    public:
        bool linkedToSuite() const override { return true; }
    } linked;
    EXPECT_FALSE(project.SaveProjectAs());
    EXPECT_TRUE(prompts.asked().empty());
}

} // namespace
