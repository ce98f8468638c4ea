// Files of every kind handed to the main window: on the command line, dropped or opened.
#include "params/clsParameters.h"
#include "paramwindows/ParamEditorWindow.h"
#include "paramwindows/clsParamsMaster.h"
#include "paramwindows/frmParamsProps.h"
#include "platform/StringTable.h"
#include "tests/mainwindow/MainWindowWithProject.h"

#include <QDir>
#include <QFile>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QTextStream>
#include <QUrl>
#include <functional>
#include <sys/stat.h>
#include <utility>
#include <vector>

namespace velumo::testing {
namespace {

class OpenAnyFile : public MainWindowWithProject
{
protected:
    // A parameter file of a new set with that title and description, in the program folder.
    QString parameterFile(const QString &name, const QString &title,
                          const QString &description = {})
    {
        Trnx::values().currentUnitDatabase = databasePath();
        clsParameters set;
        set.setMCType(QStringLiteral("RN700-MV481"));
        EXPECT_TRUE(set.NewParameters());
        set.setTitle(title);
        set.setDescription(description);
        const QString file = programFolder() + name;
        EXPECT_TRUE(set.bOutputParamsToFile(2, file));
        return file;
    }
    // The parameter window in front of the main window's area, and the title of its set.
    QString frontSet() const
    {
        QMdiSubWindow *sub = main->mdiArea()->activeSubWindow();
        auto *window = sub ? qobject_cast<ParamEditorWindow *>(sub->widget()) : nullptr;
        return window && window->pdData ? window->pdData->Title() : QString();
    }
};

TEST_F(OpenAnyFile, ADroppedOlderProjectOpensUnderANewDefaultName)
{
    const QString older = writeLines(QStringLiteral("Rig.mcx"),
                                     {"Idntmcx (Created x)", "Desc", "Old rig", "EDsc", "TitlRig",
                                      "PLCnRN700-P", "PLCuU", "CrviA=1;", "SBit1", "Eopl"});
    writeLines(QStringLiteral("Project1.mci"), {"IdntMCI"});
    load();
    main->openDroppedFiles({QUrl::fromLocalFile(older)});
    ASSERT_EQ(currentProject()->colPLCs().Count(), 1);
    EXPECT_EQ(tree().Count(), 2) << "the root and its PLC";
    EXPECT_EQ(Trnx::projectFlags().g_sProjTitle, QStringLiteral("Rig"));
    EXPECT_TRUE(main->fOldVersionProjectLoaded);
    EXPECT_EQ(Trnx::projectFlags().g_sProjFile, programFolder() + QStringLiteral("Project2.mci"))
            << "the first free default name; the older file is never written over";
    EXPECT_EQ(currentProject()->ProjFile, older);
    main->close();
}

TEST_F(OpenAnyFile, ADroppedParameterFileOpensInItsWindows)
{
    const QString file = parameterFile(QStringLiteral("loose.mcq"), QStringLiteral("Loose set"));

    load();
    main->openDroppedFiles({QUrl::fromLocalFile(file)});
    ASSERT_EQ(childWindows(), QStringList{QStringLiteral("frmUnitParameters")});
    EXPECT_TRUE(main->mdiArea()->subWindowList().first()->widget()->windowTitle().contains(
            QStringLiteral("Loose set")));
    EXPECT_EQ(tree().Count(), 1) << "the open project is left as it was";
    main->close();
}

// File > Open of a program file tells what is wrong with it, in the program as it starts: a
// damaged file, and an older file whose program has no title.
TEST_F(OpenAnyFile, FileOpenOfAFaultyProgramFileSaysWhatIsWrong)
{
    const struct
    {
        const char *name;
        QStringList lines;
        QString message;
    } cases[] = {
            {"damaged.mcp",
             {"IdntMCP", "Desc", "", "Edsc", "TitlClamp", "MC"},
             QStringLiteral("Error loading file\r\nA line is too short for its fields")},
            {"older.mcp", {"#001 ", "", "N000 P001", "N010 G01 X10"}, LoadResString(1708)},
    };
    load();
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const QString file = writeLines(QLatin1String(c.name), c.lines);
        const qsizetype before = user().messages().size();
        user().answerFile(file);
        user().answer(MsgAnswer::Ok);
        click("MenuFileOpen");
        ASSERT_GT(user().messages().size(), before);
        EXPECT_EQ(user().messages().at(before), c.message);
    }
    Trnx::values().bProjectChanged = false;
    main->close();
}

// A name typed into File > Open that is no plain file (a FIFO) is not read, and the user is told
// why nothing opened.
TEST_F(OpenAnyFile, FileOpenOfAFifoSaysItIsNoFileTheProgramReads)
{
    const QString fifo = programFolder() + QStringLiteral("pipe");
    ASSERT_EQ(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    load();
    user().answerFile(fifo);
    user().answer(MsgAnswer::Ok);
    click("MenuFileOpen");
    EXPECT_TRUE(user().allAnswersUsed());
    EXPECT_EQ(user().messages().value(0), LoadResString(1820).arg(fifo));
    main->close();
}

// A parameter file keeps its description's lines: the set opened from it shows them in its
// properties as they were written.
TEST_F(OpenAnyFile, AParameterFileOpensWithItsDescriptionsLines)
{
    const QString file
            = parameterFile(QStringLiteral("lined.mcq"), QStringLiteral("Lined set"),
                            QStringLiteral("Default Parameter Data\r\nNew Project\r\nPLC: PLC1"));

    load();
    main->openDroppedFiles({QUrl::fromLocalFile(file)});
    ASSERT_EQ(childWindows(), QStringList{QStringLiteral("frmUnitParameters")});
    auto *window
            = qobject_cast<ParamEditorWindow *>(main->mdiArea()->subWindowList().first()->widget());
    ASSERT_NE(window, nullptr);
    ASSERT_NE(window->pdData, nullptr);
    frmParamsProps properties(*window->pdData);
    EXPECT_EQ(properties.txtDescription()->toPlainText(),
              QStringLiteral("Default Parameter Data\nNew Project\nPLC: PLC1"));
    main->close();
}

// A parameter file whose set is open is never opened as a second set: File > Open, the recent
// files and a drop each bring the open set's window forward, so edits and saves stay in one set.
TEST_F(OpenAnyFile, AParameterFileOpenAgainBringsItsSetForward)
{
    const QString spindle = parameterFile(QStringLiteral("spindle.mcq"), QStringLiteral("Spindle"));
    const QString feeder = parameterFile(QStringLiteral("feeder.mcq"), QStringLiteral("Feeder"));
    load();
    user().answerFile(spindle);
    click("MenuFileOpen");
    main->openDroppedFiles({QUrl::fromLocalFile(feeder)});
    ASSERT_EQ(clsParamsMaster::instance()->SetCount(), 2);

    const std::vector<std::pair<const char *, std::function<void()>>> ways = {
            {"File > Open",
             [&] {
                 user().answerFile(spindle);
                 click("MenuFileOpen");
             }},
            {"recent files", [&] { openRecent(spindle); }},
            {"drop", [&] { main->openDroppedFiles({QUrl::fromLocalFile(spindle)}); }},
    };
    for (const auto &[way, open] : ways) {
        SCOPED_TRACE(way);
        main->openDroppedFiles({QUrl::fromLocalFile(feeder)});
        ASSERT_EQ(frontSet(), QStringLiteral("Feeder"));
        open();
        QApplication::processEvents();
        EXPECT_EQ(clsParamsMaster::instance()->SetCount(), 2) << "no second Spindle set";
        EXPECT_EQ(childWindows().size(), 2);
        EXPECT_EQ(frontSet(), QStringLiteral("Spindle")) << "the open set comes forward";
    }
    clsParamsMaster::instance()->deregisterall();
    main->close();
}

// A document open from its file is the one that file opens, whatever name reaches the file: a
// symbolic link or a path through ".." brings the open window forward instead of opening a
// second, independent document that would write the same file.
TEST_F(OpenAnyFile, ADocumentOpenThroughAnotherNameBringsItsWindowForward)
{
    const QString spindle = parameterFile(QStringLiteral("spindle.mcq"), QStringLiteral("Spindle"));
    const QString program
            = writeLines(QStringLiteral("clamp.mcp"), {"IdntMCP", "Desc", "", "Edsc", "TitlClamp",
                                                       "MCTyRN700-MV481", "Prog5", "N000 P005 XY"});
    ASSERT_TRUE(QDir(programFolder()).mkpath(QStringLiteral("sub")));
    ASSERT_TRUE(QFile::link(spindle, programFolder() + QStringLiteral("link.mcq")));
    ASSERT_TRUE(QFile::link(program, programFolder() + QStringLiteral("sub/clamp.mcp")));
    load();
    for (const QString &file : {spindle, program}) {
        user().answerFile(file);
        click("MenuFileOpen");
    }
    QApplication::processEvents();
    const QStringList opened = childWindows();
    ASSERT_EQ(opened.size(), 2);
    ASSERT_EQ(clsParamsMaster::instance()->SetCount(), 1);

    const QString otherNames[] = {
            programFolder() + QStringLiteral("link.mcq"),
            programFolder() + QStringLiteral("sub/../spindle.mcq"),
            programFolder() + QStringLiteral("./sub/clamp.mcp"),
            programFolder() + QStringLiteral("sub/../sub/clamp.mcp"),
    };
    for (const QString &name : otherNames) {
        SCOPED_TRACE(name.toStdString());
        user().answerFile(name);
        click("MenuFileOpen");
        QApplication::processEvents();
        EXPECT_EQ(childWindows(), opened);
        EXPECT_EQ(clsParamsMaster::instance()->SetCount(), 1);
    }
    EXPECT_EQ(user().messages(), QStringList());
    clsParamsMaster::instance()->deregisterall();
    Trnx::values().bProjectChanged = false;
    main->close();
}

// A set of the project read from a parameter file is that file's set: File > Open of the file
// brings the project's set forward instead of opening an independent copy.
TEST_F(OpenAnyFile, AProjectSetOpenFromTheTreeIsTheOneItsFileBringsForward)
{
    const QString file = parameterFile(QStringLiteral("spindle.mcq"), QStringLiteral("Spindle"));
    load();
    auto set = std::make_unique<clsParameters>();
    set->setMCType(QStringLiteral("RN700-MV481"));
    ASSERT_TRUE(set->NewParameters());
    ASSERT_TRUE(set->Loadf(file));
    set->setFileName(file);
    openFromTree(projectWithSet(std::move(set)));
    ASSERT_EQ(childWindows(), QStringList{QStringLiteral("frmUnitParameters")});

    main->TreeView1()->setFocus();
    user().answerFile(file);
    click("MenuFileOpen");
    QApplication::processEvents();
    EXPECT_EQ(childWindows(), QStringList{QStringLiteral("frmUnitParameters")});
    EXPECT_EQ(clsParamsMaster::instance()->SetCount(), 1);
    EXPECT_EQ(frontSet(), QStringLiteral("Spindle"));
    clsParamsMaster::instance()->deregisterall();
    Trnx::values().bProjectChanged = false;
    main->close();
}

} // namespace
} // namespace velumo::testing
