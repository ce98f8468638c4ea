// New PLC, the import of a file and the project's properties in the real main window.
#include "comms/CommsClass.h"
#include "comms/CommsProject.h"
#include "comms/CorvaneInterface.h"
#include "core/GeneralCode.h"
#include "mainwindow/ImportFile.h"
#include "mainwindow/NewPLC.h"
#include "mainwindow/NewParameterSet.h"
#include "mainwindow/PropertiesCommand.h"
#include "params/clsParameters.h"
#include "paramwindows/ParameterSetDocument.h"
#include "paramwindows/clsParamsMaster.h"
#include "platform/StringTable.h"
#include "platform/middleware/Middleware.h"
#include "project/ui/FrmTitleDesc.h"
#include "project/ui/TreeController.h"
#include "scripts/clsScript.h"
#include "tests/mainwindow/LoadedMainWindow.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QTimer>
#include <algorithm>

namespace velumo::testing {
namespace {

class ProjectItemCommands : public LoadedMainWindow
{
protected:
    void TearDown() override
    {
        middleware().setEntryEditor({});
        LoadedMainWindow::TearDown();
    }
    // The middleware's PLC definition answers with this name and device, or is cancelled.
    void defineWith(const QByteArray &name, const QByteArray &device, bool ok = true)
    {
        middleware().setEntryEditor(
                [=](PlcEntry &entry, bool, const QByteArrayList &, const QByteArrayList &) {
                    entry.name = name;
                    entry.device = device;
                    return ok;
                });
    }
    static constexpr char kDevice[]
            = "[DEV]DEV:RN700;CPU:CPU01;[NET]NET:TREKOS;TMO:2000;[DRVR]HOST:127.0.0.1:9600;";
};

TEST_F(ProjectItemCommands, NewPlcBecomesTheLastPlcWithTheMiddlewaresEntry)
{
    load({savedProject(QStringLiteral("Line3.mci"))});
    const std::shared_ptr<TreeClass> project = currentProject();
    Trnx::values().bProjectChanged = false;
    defineWith("Oven", kDevice);
    MenuNewPLC(*main);

    ASSERT_EQ(project->colPLCs().Count(), 2);
    const std::shared_ptr<clsPLC> plc = project->colPLCs().item(QStringLiteral("2"));
    ASSERT_TRUE(plc);
    EXPECT_EQ(plc->PLCid, 2);
    EXPECT_EQ(plc->PLCtitle, QStringLiteral("PLCtOven"));
    EXPECT_EQ(plc->PLCname, QStringLiteral("PLCnRN700-CPU01(") + Trnx::projectFlags().g_sProjFile);
    EXPECT_EQ(project->PLCCorvane.cell(2, 4), QStringLiteral("Oven"));
    EXPECT_EQ(project->PLCCorvane.cell(2, 3), QString::fromLatin1(kDevice));
    EXPECT_FALSE(project->PLCCorvane.cell(2, 1).isEmpty());
    EXPECT_EQ(main->projectTree().SelectedKey(), main->projectTree().firstKey());
    EXPECT_TRUE(Trnx::values().bProjectChanged);
    EXPECT_EQ(middleware().deviceTypes().join(','), QByteArray(CorvaneInterface::DeviceTypeList));
}

// A start after a main window that ended without File > Exit begins with no PLC entry of that
// window's: a new PLC may take the name a PLC of the earlier window had.
TEST_F(ProjectItemCommands, ALaterStartKeepsNoPlcEntryOfAnEarlierMainWindow)
{
    load({savedProject(QStringLiteral("Line3.mci"))});
    const QList<PlcEntry> earlier = middleware().entries(CorvaneInterface::data().ProjectHandle);
    ASSERT_EQ(earlier.size(), 1);
    ASSERT_EQ(earlier[0].name, QByteArray("Press"));
    Trnx::values().bProjectChanged = false;
    delete main.data();

    load();
    const std::shared_ptr<TreeClass> project = currentProject();
    const int plcs = project->colPLCs().Count();
    defineWith("Press", kDevice);
    MenuNewPLC(*main);
    ASSERT_EQ(project->colPLCs().Count(), plcs + 1);
    EXPECT_EQ(project->colPLCs().at(plcs)->PLCtitle, QStringLiteral("PLCtPress"));
    EXPECT_EQ(middleware().entries(CorvaneInterface::data().ProjectHandle).size(), 1);
}

// A cancelled definition changes nothing, and earlier changes stay marked; an entry the
// project cannot take leaves no entry behind in the middleware, so the name is free again.
TEST_F(ProjectItemCommands, ACancelledOrRefusedPlcLeavesProjectMarkAndMiddlewareAlone)
{
    load({savedProject(QStringLiteral("Line3.mci"))});
    const std::shared_ptr<TreeClass> project = currentProject();
    Trnx::values().bProjectChanged = true;
    defineWith("Oven", kDevice, false);
    MenuNewPLC(*main);
    EXPECT_EQ(project->colPLCs().Count(), 1);
    EXPECT_TRUE(Trnx::values().bProjectChanged);

    Trnx::values().bProjectChanged = false;
    defineWith("Oven", "[NET]NET:TREKOS;");
    MenuNewPLC(*main);
    EXPECT_EQ(project->colPLCs().Count(), 1);
    EXPECT_FALSE(Trnx::values().bProjectChanged);

    defineWith("Oven", kDevice);
    MenuNewPLC(*main);
    EXPECT_EQ(project->colPLCs().Count(), 2) << "the refused entry kept its name taken";
}

TEST_F(ProjectItemCommands, ImportRefusesWhatDoesNotFitTheSelectedNode)
{
    const QString projectFile = savedProject(QStringLiteral("Line3.mci"));
    addProgramFile(QStringLiteral("prog.mca"), "Idntmca\r\nTitlP\r\nEomc\r\n");
    load({projectFile});
    const QString root = main->projectTree().firstKey();
    struct Case
    {
        QString file;
        QString message;
        bool result;
    } cases[] = {
            {programFolder() + QStringLiteral("gone.mca"),
             QStringLiteral("'' ") + LoadResString(612), false},
            {projectFile, LoadResString(1971) + QStringLiteral("\"Line3.mci\""), true},
    };
    for (const Case &c : cases) {
        main->projectTree().setSelectedKey(root);
        user().answer(MsgAnswer::Ok);
        EXPECT_EQ(ImportFile::bImportFile(*main, c.file), c.result) << c.file.toStdString();
        EXPECT_EQ(user().messages().last(), c.message);
    }
    EXPECT_EQ(currentProject()->ProjFile, projectFile);
    EXPECT_EQ(currentProject()->colPLCs().Count(), 1);
}

// An older script file comes in at the project's root, by every way the import is offered,
// with the program it names beside it; File > Open of such a file points to the import and
// leaves the recent files alone.
TEST_F(ProjectItemCommands, AnOlderScriptFileIsImportedAtTheRoot)
{
    const QString projectFile = savedProject(QStringLiteral("Line3.mci"));
    ASSERT_TRUE(QDir(programFolder()).mkpath(QStringLiteral("old")));
    addProgramFile(QStringLiteral("old/a.mcp"), "IdntMCP\r\nDesc\r\n\r\nEdsc\r\nTitlFirst\r\n"
                                                "MCTyRN700-MV481\r\nProg10\r\nN10 G00 X0\r\n");
    addProgramFile(QStringLiteral("old/line2.mcs"),
                   "IdntMCS\r\nDesc\r\n\r\nEdsc\r\nTitlLine 2\r\nProject: x\r\nInterval: 3\r\n"
                   "Jobs: 1\r\nJob: 00004\r\nProg: a.mcp\r\n");
    const QString script = programFolder() + QStringLiteral("old/line2.mcs");
    load({projectFile});
    KeyedTree &tree = main->projectTree();
    ASSERT_EQ(tree.SelectedKey(), tree.firstKey());

    // File > Import, the tool bar's button and the root's pop-up: one tool, offered at the root.
    QAction *import = nullptr;
    for (QAction *action : main->findChildren<QAction *>()) {
        if (action->objectName() == QLatin1String("MenuFileImportFromFile"))
            import = action;
    }
    ASSERT_TRUE(import);
    EXPECT_TRUE(import->isEnabled());
    QStringList offeredIn;
    for (const QWidget *band : main->findChildren<QWidget *>()) {
        if (band->actions().contains(import))
            offeredIn << band->objectName();
    }
    for (const char *band : {"FileMenu", "ToolBar", "ProjectEditMenu"})
        EXPECT_TRUE(offeredIn.contains(QLatin1String(band))) << band;

    user().answerFile(script);
    import->trigger();
    ASSERT_TRUE(currentProject()->obScript());
    EXPECT_EQ(currentProject()->obScript()->sTitle, QStringLiteral("Line 2"));
    ASSERT_EQ(currentProject()->obScript()->colJobs.Count(), 1);
    const auto job = currentProject()->obScript()->colJobs.at(0);
    EXPECT_EQ(job->JobNumber, 4);
    ASSERT_EQ(job->colMCPrograms.Count(), 1);
    EXPECT_EQ(job->colMCPrograms.at(0)->sTitle(), QStringLiteral("First"));
    EXPECT_TRUE(tree.contains(QStringLiteral("S#SCR")));
    EXPECT_TRUE(Trnx::values().bProjectChanged);
    EXPECT_EQ(user().messages(), QStringList());

    // A second import replaces the script once the user agrees.
    tree.setSelectedKey(tree.firstKey());
    main->treeController().ApplySelectedNode();
    user().answerFile(script).answer(MsgAnswer::Yes);
    import->trigger();
    EXPECT_EQ(user().messages(), QStringList{LoadResString(1964)});
    EXPECT_EQ(currentProject()->obScript()->colJobs.Count(), 1);

    // Opened by File > Open, the script file is pointed to the import, and only files that
    // opened are recent files.
    const QStringList recentBefore = Trnx::values().MRUList;
    user().answerFile(script);
    main->MenuFileOpen();
    EXPECT_EQ(user().messages().last(), LoadResString(1983) + QStringLiteral("\"line2.mcs\""));
    EXPECT_EQ(Trnx::values().MRUList, recentBefore);
    EXPECT_EQ(currentProject()->ProjFile, projectFile);
    EXPECT_EQ(currentProject()->obScript()->colJobs.Count(), 1);
}

// The project's properties: whatever way the dialog closes, the root shows the title and the
// project object holds it; a node of another kind opens nothing; the tree is free afterwards.
TEST_F(ProjectItemCommands, ProjectPropertiesRecaptionTheRootAndFreeTheTree)
{
    load({savedProject(QStringLiteral("Line3.mci"))});
    KeyedTree &tree = main->projectTree();
    tree.setSelectedKey(tree.firstKey());
    Trnx::projectFlags().g_sProjTitle = QStringLiteral("Line 4");
    QTimer::singleShot(0, [] {
        for (QWidget *w : QApplication::topLevelWidgets()) {
            if (auto *dialog = qobject_cast<FrmTitleDesc *>(w))
                dialog->CmdCancel()->click();
        }
    });
    ShowProperties(*main);
    EXPECT_EQ(tree.node(tree.firstKey())->text, QStringLiteral("Line 4"));
    EXPECT_EQ(currentProject()->ProjTitle, QStringLiteral("Line 4"));
    EXPECT_EQ(main->windowTitle(), QStringLiteral("Velumo: Line 4"));
    EXPECT_FALSE(main->treeController().bMenuShowing);

    // While a node command runs, a second Properties does nothing.
    main->treeController().bMenuShowing = true;
    Trnx::projectFlags().g_sProjTitle = QStringLiteral("Line 5");
    ShowProperties(*main);
    EXPECT_EQ(tree.node(tree.firstKey())->text, QStringLiteral("Line 4"));
    main->treeController().bMenuShowing = false;
}

// A description of several lines holding commas and quotes comes back from the file line for
// line: Properties shows its lines, and the next save writes the file as it was.
TEST_F(ProjectItemCommands, AProjectDescriptionOfSeveralLinesSurvivesOpenAndSave)
{
    // A project as the program saves it, its description then given two lines.
    const QString file = savedProject(QStringLiteral("Bottling.mci"));
    load({file});
    ASSERT_TRUE(currentProject()->SaveProject());
    QFile written(file);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    QByteArray bytes = written.readAll();
    written.close();
    const QByteArray emptyDescription = "\r\nDesc\r\n\r\nEDsc\r\n";
    ASSERT_TRUE(bytes.contains(emptyDescription));
    bytes.replace(emptyDescription,
                  "\r\nDesc\r\nBottling, bays 1-3\r\nsecond \"line\", \xe9tage\r\nEDsc\r\n");
    ASSERT_TRUE(written.open(QIODevice::WriteOnly | QIODevice::Truncate));
    written.write(bytes);
    written.close();

    Trnx::values().bProjectChanged = false;
    QString name = file;
    ASSERT_TRUE(main->ActualFileOpen(name));
    EXPECT_EQ(currentProject()->ProjDesc,
              QStringLiteral("Bottling, bays 1-3\r\nsecond \"line\", \u00e9tage"));
    KeyedTree &tree = main->projectTree();
    tree.setSelectedKey(tree.firstKey());
    QString shown;
    QTimer::singleShot(0, [&shown] {
        for (QWidget *w : QApplication::topLevelWidgets()) {
            if (auto *dialog = qobject_cast<FrmTitleDesc *>(w)) {
                shown = dialog->TxtDescription()->toPlainText();
                dialog->CmdOK()->click();
            }
        }
    });
    ShowProperties(*main);
    EXPECT_EQ(shown, QStringLiteral("Bottling, bays 1-3\nsecond \"line\", \u00e9tage"));

    // The first line tells when the file was written; every line after it stays as it was.
    const auto afterFirstLine
            = [](const QByteArray &content) { return content.mid(content.indexOf("\r\n")); };
    ASSERT_TRUE(currentProject()->SaveProject());
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_EQ(afterFirstLine(written.readAll()), afterFirstLine(bytes));
}

// A new parameter set for the selected unit: the model's defaults, the next free title, the
// four description lines, its node under the unit; an existing set goes only after Yes.
TEST_F(ProjectItemCommands, NewParameterSetReplacesTheUnitsSetOnlyAfterYes)
{
    load({savedProject(QStringLiteral("Line3.mci"))});
    Trnx::values().currentUnitDatabase = QStringLiteral(VELUMO_PROGRAM_DIR "/VLMOGB.mdb");
    clsParamsMaster::install();
    GeneralCode::InitMDIObjects();
    const auto cleanUp = qScopeGuard([] {
        if (clsParamsMaster *master = clsParamsMaster::instance())
            master->deregisterall();
        GeneralCode::setParamsMasterFactory(nullptr);
        GeneralCode::InitMDIObjects();
    });
    KeyedTree &tree = main->projectTree();
    QString unitKey;
    for (int i = 1; i <= tree.Count(); ++i) {
        if (tree.nodeAt(i)->image == 3)
            unitKey = tree.nodeAt(i)->key;
    }
    tree.setSelectedKey(unitKey);
    main->treeController().ApplySelectedNode();
    Trnx::projectFlags().g_sProjTitle = QStringLiteral("Line 3");
    Trnx::values().bProjectChanged = false;

    ASSERT_TRUE(MenuNewParameters(*main));
    const std::shared_ptr<MCClass> unit = obCurrentMC();
    auto *document = dynamic_cast<ParameterSetDocument *>(unit->obMCParameter().get());
    ASSERT_NE(document, nullptr);
    EXPECT_EQ(document->set().Title(), LoadResString(1587) + u'1');
    EXPECT_EQ(document->set().FileName(), QStringLiteral("RN700-MV481"));
    EXPECT_EQ(document->set().Description(),
              QStringLiteral("Default Parameter Data\r\nLine 3\r\nPLC: Press\r\nMC: Spindle"));
    EXPECT_TRUE(Trnx::values().bProjectChanged);
    EXPECT_EQ(tree.SelectedKey(), unitKey);
    bool hasSetNode = false;
    for (const QString &child : tree.children(unitKey))
        hasSetNode = hasSetNode || tree.node(child)->image == 4;
    EXPECT_TRUE(hasSetNode);

    user().answer(MsgAnswer::No);
    EXPECT_FALSE(MenuNewParameters(*main));
    EXPECT_EQ(unit->obMCParameter().get(), document);
    EXPECT_EQ(user().messages().last(), LoadResString(1901));

    // Yes: the old set's windows close before the new set is named, so their captions do not
    // count and the new set takes the number the old one had.
    const void *oldSet = &document->set();
    const std::vector<FormEntry *> before = main->forms();
    ASSERT_TRUE(std::any_of(before.begin(), before.end(), [&](const FormEntry *form) {
        return form->document() == oldSet && form->caption().startsWith(LoadResString(1587));
    }));
    user().answer(MsgAnswer::Yes);
    ASSERT_TRUE(MenuNewParameters(*main));
    auto *replacement = dynamic_cast<ParameterSetDocument *>(unit->obMCParameter().get());
    ASSERT_NE(replacement, nullptr);
    EXPECT_EQ(replacement->set().Title(), LoadResString(1587) + u'1');
    for (const FormEntry *form : main->forms())
        EXPECT_NE(form->document(), oldSet) << form->caption().toStdString();
}

// With the script node selected, the Edit menu greys what does nothing there (there is nothing to
// find and no axis to copy) and keeps what acts on the script.
TEST_F(ProjectItemCommands, TheScriptNodeGreysTheEditCommandsThatDoNothingThere)
{
    load();
    click("MenuFileNewScript");
    ASSERT_EQ(main->projectTree().SelectedKey(), QStringLiteral("S#SCR"));
    main->treeController().ApplySelectedNode();
    for (const char *name : {"MenuEditFind", "MenuEditCopyAxis", "MenuEditPasteAxis"})
        EXPECT_FALSE(tool(name).enabled()) << name;
    for (const char *name : {"MenuEditAddJob", "MenuEditRemove"})
        EXPECT_TRUE(tool(name).enabled()) << name;
    main->close();
}

} // namespace
} // namespace velumo::testing
