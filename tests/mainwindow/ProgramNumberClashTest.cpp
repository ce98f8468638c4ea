// A program imported or pasted into a unit that already has a program of its number, in the
// real main window: the user is asked before it overwrites that program, and nothing is added
// beside it.
#include "gcode/clsGCodeProgram.h"
#include "gcode/ui/ProgramSourceEdit.h"
#include "platform/StringTable.h"
#include "platform/TextFile.h"
#include "project/ui/TreeController.h"
#include "scripts/UnitDocumentAdapters.h"
#include "scripts/clsJobs.h"
#include "scripts/clsScript.h"
#include "tests/mainwindow/MainWindowWithProject.h"

namespace velumo::testing {
namespace {

const QString unitKey = QStringLiteral("P1M1#MC");

class ProgramNumberClash : public MainWindowWithProject
{
protected:
    void SetUp() override
    {
        MainWindowWithProject::SetUp();
        // The program numbers are read by the rules of this test's database.
        Trnx::values().currentUnitDatabase = databasePath();
        load({savedProject(QStringLiteral("Line3.mci"))});
    }
    // A program file of the unit's model whose first line gives it the number.
    QString programFile(const QString &title, const char *number)
    {
        const QString file = programFolder() + title + QStringLiteral(".mcp");
        const QStringList lines{"IdntMCP",
                                "Desc",
                                "",
                                "Edsc",
                                "Titl" + title,
                                "MCTyRN700-MV481",
                                "Prog-1",
                                QStringLiteral("N000 P%1 XYZU").arg(QLatin1String(number)),
                                "N001 G28 X0 Y0 Z0 U0"};
        EXPECT_TRUE(TextFile::saveLines(file, lines, CodePage::Windows1252).ok());
        return file;
    }
    // File › Import with the unit selected, the file chosen in the dialog, and the answer to a
    // question if one is expected.
    void import(const QString &file, std::optional<MsgAnswer> answer = std::nullopt)
    {
        select(unitKey);
        user().answerFile(file);
        if (answer)
            user().answer(*answer);
        main->ImportFileDialog();
    }
    void select(const QString &key)
    {
        tree().setSelectedKey(key);
        main->treeController().TreeView1_NodeClick();
    }
    // The labels of the unit's program nodes, in the tree's order.
    QStringList programLabels() const
    {
        QStringList labels;
        for (const QString &key : tree().children(unitKey)) {
            if (key.endsWith(QLatin1String("#GCO")))
                labels << tree().node(key)->text;
        }
        return labels;
    }
    static QString question(const char *number)
    {
        return LoadResString(1927).replace(u'*',
                                           QStringLiteral("'P%1'").arg(QLatin1String(number)));
    }
};

TEST_F(ProgramNumberClash, AnImportedProgramOverwritesTheOneOfItsNumberOnlyAfterYes)
{
    import(programFile(QStringLiteral("Alpha"), "010"));
    EXPECT_TRUE(user().messages().isEmpty());
    const QString beta = programFile(QStringLiteral("Beta"), "010");

    import(beta, MsgAnswer::No);
    EXPECT_EQ(user().messages(), QStringList{question("010")});
    EXPECT_EQ(programLabels(), QStringList{"Alpha"});

    // The program that is overwritten leaves its editor too.
    select(tree().children(unitKey).last());
    main->treeController().OpenNodeWindow();
    ASSERT_EQ(childWindows(), QStringList{"frmGCodeProgram"});
    import(beta, MsgAnswer::Yes);
    EXPECT_EQ(programLabels(), QStringList{"Beta"});
    EXPECT_TRUE(childWindows().isEmpty());
    EXPECT_TRUE(Trnx::values().bProjectChanged);

    import(programFile(QStringLiteral("Gamma"), "011")); // another number: no question
    EXPECT_EQ(user().messages().size(), 2);
    EXPECT_EQ(programLabels(), (QStringList{"Beta", "Gamma"}));
}

TEST_F(ProgramNumberClash, APastedProgramOverwritesTheOneOfItsNumberOnlyAfterYes)
{
    import(programFile(QStringLiteral("Alpha"), "010"));
    import(programFile(QStringLiteral("Gamma"), "011"));
    const QString gammaKey = tree().children(unitKey).last();
    select(gammaKey);
    main->treeController().OpenNodeWindow();
    ASSERT_EQ(childWindows(), QStringList{"frmGCodeProgram"});
    // The copy is taken from the open editor, where the user gave the program number 10.
    auto *editor = main->mdiArea()->subWindowList().first()->findChild<ProgramSourceEdit *>();
    ASSERT_NE(editor, nullptr);
    editor->setPlainText(QStringLiteral("N000 P010 XYZU\nN001 G28 X0 Y0 Z0 U0"));
    main->SetMenus(0);
    click("MenuEditCopyNode");

    select(unitKey);
    user().answer(MsgAnswer::No);
    click("MenuEditPasteNode");
    EXPECT_EQ(user().messages(), QStringList{question("010")});
    EXPECT_EQ(programLabels(), (QStringList{"Alpha", "Gamma"}));

    select(unitKey);
    user().answer(MsgAnswer::Yes);
    click("MenuEditPasteNode");
    EXPECT_EQ(programLabels(), (QStringList{"Gamma", "Gamma"}));
    // Gamma's edit was never saved: leaving the program asks about the project.
    user().answer(MsgAnswer::No);
}

// A job of the download script keeps one program per number as a unit does.
TEST_F(ProgramNumberClash, APastedProgramOverwritesTheJobsProgramOfItsNumberOnlyAfterYes)
{
    auto feed = std::make_unique<clsGCodeProgram>();
    feed->sTitle = QStringLiteral("Feed");
    feed->GCodeProgramId = 1;
    feed->sMCType = QStringLiteral("LQ5W-MV481");
    feed->sGCodeTextLine = {QStringLiteral("N000 P010 XYZU")};
    auto job = std::make_shared<clsJobs>();
    job->JobID = 1;
    job->JobNumber = 12;
    job->colMCPrograms.Add(std::make_shared<ProgramDocument>(std::move(feed)), "1");
    auto script = std::make_shared<clsScript>();
    script->colJobs.Add(job, "1");
    currentProject()->setObScript(script);
    currentProject()->SetTree(tree(), 1);
    import(programFile(QStringLiteral("Alpha"), "010"));
    import(programFile(QStringLiteral("Gamma"), "011"));

    const QString jobKey = QStringLiteral("SJ1#JOB");
    const auto pasteOnJob = [&](const QString &from) {
        select(from);
        main->SetMenus(0);
        click("MenuEditCopyNode");
        select(jobKey);
        click("MenuEditPasteNode");
    };
    const auto jobLabels = [&] {
        QStringList labels;
        for (const QString &key : tree().children(jobKey))
            labels << tree().node(key)->text;
        return labels;
    };
    pasteOnJob(tree().children(unitKey).last()); // P011: beside Feed, no question
    EXPECT_TRUE(user().messages().isEmpty());
    EXPECT_EQ(jobLabels(), (QStringList{"Feed", "Gamma"}));

    user().answer(MsgAnswer::No);
    pasteOnJob(tree().children(unitKey).first());
    EXPECT_EQ(user().messages(), QStringList{question("010")});
    EXPECT_EQ(jobLabels(), (QStringList{"Feed", "Gamma"}));

    user().answer(MsgAnswer::Yes);
    pasteOnJob(tree().children(unitKey).first());
    EXPECT_EQ(jobLabels(), (QStringList{"Alpha", "Gamma"}));
    EXPECT_EQ(job->colMCPrograms.Count(), 2);
}

} // namespace
} // namespace velumo::testing
